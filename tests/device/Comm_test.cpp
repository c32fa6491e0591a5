/*
 * These tests check TXComm's open and close states, data transfer with its time limits and
 * counters, event delivery, and error reporting. Two backends are used: a pseudo-terminal pair
 * (CommOnPty), whose far end the test reads, writes, inspects or closes, and an injected fake port
 * (CommOnFake), whose modem lines, breaks, hang-ups and written bytes the test drives. The helpers
 * capture a raised EDeviceError's code, message and system failure. They also wait for a
 * condition, either by pumping the main thread's hand-over queue with CheckSynchronize or by
 * sleeping when handlers run elsewhere. Timing checks bound the elapsed ticks from both sides.
 */
#include "device/Comm.h"
#include "device/DeviceError.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Threads.h"
#include "tests/support/serial/FakeSerialDevice.h"
#include "tests/support/serial/PtyPair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The error raised by `action`: its code (0 when none), message and system failure.
template <typename F>
int ErrorCodeOf(F action, std::string* message = nullptr,
                std::optional<TSystemFailure>* failure = nullptr) {
    try {
        action();
    } catch (const EDeviceError& e) {
        if (message)
            *message = e.Message();
        // SystemFailureOf gives null when the error carries no system failure, and `failure` is
        // then left empty.
        if (failure && SystemFailureOf(e) != nullptr)
            failure->emplace(*SystemFailureOf(e));
        return e.ErrorCode;
    }
    return 0;
}

// Runs the main thread's hand-over queue until `done` holds or `limitMs` passes.
template <typename P> bool DrainUntil(P done, uint32_t limitMs = 2000) {
    const uint32_t start = GetTickCount();
    while (!done()) {
        if (TicksSince(start) > limitMs)
            return false;
        CheckSynchronize(5);
    }
    return true;
}

// Sleep-polls without running the hand-over queue, for handlers that run on the event thread.
template <typename P> bool WaitUntil(P done, uint32_t limitMs = 2000) {
    const uint32_t start = GetTickCount();
    while (!done()) {
        if (TicksSince(start) > limitMs)
            return false;
        Sleep(1);
    }
    return true;
}

// Returns the whole process's user plus system CPU time in milliseconds. Seconds are multiplied by
// 1000 and microseconds divided by 1000.
double ProcessCpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1000.0 + usage.ru_utime.tv_usec / 1000.0 +
           usage.ru_stime.tv_sec * 1000.0 + usage.ru_stime.tv_usec / 1000.0;
}

class CommOnPty : public ::testing::Test {
protected:
    // Each test gets a fresh pseudo-terminal. The baud rate is set before Open, so the line test
    // can check 19200 on the far side.
    void SetUp() override {
        ASSERT_TRUE(pty.Ok());
        comm.SetDeviceName(pty.Path());
        comm.SetBaudRate(br19200);
    }
    PtyPair pty;
    TXComm comm;
};

class CommOnFake : public ::testing::Test {
protected:
    // Members are initialised before SetUp runs, so `port` already exists when the lambda copies
    // it. With Synchronize off, handlers run on the event thread and the tests need not pump.
    void SetUp() override {
        comm.SetDeviceOpener(
            [port = port](const std::string&, int& error) { return port->Open(error); });
        comm.SetSynchronize(false);
    }
    std::shared_ptr<TFakeSerialPort> port = TFakeSerialPort::Create();
    TXComm comm;
};

} // namespace

TEST_F(CommOnPty, OpenAndCloseAlternateAndRaiseInTheWrongState) {
    std::string message;
    EXPECT_EQ(ErrorCodeOf([&] { comm.Close(); }, &message), DEVICE_NOTOPEN);
    EXPECT_EQ(message, "Device not opened.");
    // A closed component reports lock state 3 and an open one 0. Bit 1 marks a send in progress
    // and bit 2 a read, as the handlers in DataBothWaysWithCountersAndHandlers check.
    EXPECT_EQ(comm.LockState(), 3);
    comm.Open();
    EXPECT_TRUE(comm.IsOpen());
    EXPECT_EQ(comm.LockState(), 0);
    EXPECT_EQ(ErrorCodeOf([&] { comm.Open(); }, &message), DEVICE_ALREADYOPEN);
    EXPECT_EQ(message, "Device is allready opened.");
    // Renaming an open device raises, and the name stays the pseudo-terminal's.
    EXPECT_EQ(ErrorCodeOf([&] { comm.SetDeviceName("COM3"); }), DEVICE_ALREADYOPEN);
    EXPECT_EQ(comm.DeviceName(), pty.Path());
    comm.Close();
    EXPECT_FALSE(comm.IsOpen());
    comm.Open(); // and again after a close
    EXPECT_TRUE(comm.IsOpen());
}

// Calls returning a count or nothing raise DEVICE_NOTOPEN, while the bool-returning SuspendEvents
// and SetRTS report false instead.
TEST(Comm, OperationsOnAClosedPortRaiseNotOpen) {
    TXComm comm;
    EXPECT_EQ(comm.DeviceName(), "COM2");
    char buffer[4];
    EXPECT_EQ(ErrorCodeOf([&] { comm.QueueCount(0); }), DEVICE_NOTOPEN);
    EXPECT_EQ(ErrorCodeOf([&] { comm.Send("x", 1); }), DEVICE_NOTOPEN);
    EXPECT_EQ(ErrorCodeOf([&] { comm.Read(buffer, 1); }), DEVICE_NOTOPEN);
    EXPECT_EQ(ErrorCodeOf([&] { comm.PurgeInput(); }), DEVICE_NOTOPEN);
    EXPECT_EQ(ErrorCodeOf([&] { comm.PurgeOutput(); }), DEVICE_NOTOPEN);
    EXPECT_FALSE(comm.SuspendEvents(true));
    EXPECT_FALSE(comm.SetRTS(true));
}

// The component's messages are resource strings: each is in the program's string table, and a
// translator's hook words every raise, the failed open's too.
std::string Bracketed(const TResStringRec&, std::string text) {
    // The hook ignores the record and wraps the text, so a bracketed message proves the hook was
    // applied.
    return "[" + text + "]";
}

TEST(Comm, ItsMessagesAreResourceStringsATranslatorWords) {
    const std::pair<const TResStringRec*, const char*> texts[] = {
        {&sDeviceNotOpen, "Device not opened."},
        {&sDeviceAlreadyOpen, "Device is allready opened."},
        {&sDeviceSetDCB, "Unable to update device control block."},
        {&sDeviceSendLocked, "Device locked. Cannot perform send operations."},
        {&sDeviceReadLocked, "Device locked. Cannot perform read operations."},
        {&sDeviceSetBuffers, "Unable to update IO buffers."},
        {&sDeviceSetTimeouts, "Unable to update Timeouts."},
        {&sDeviceReadFailed, "Unable to read from port."},
        {&sDeviceWriteFailed, "Unable to write to port."},
        {&sModemCommandState, "Modem command state not present."},
        {&sDeviceOpenFailed, "Cannot open device %s"},
    };
    std::vector<int> identifiers;
    for (const auto& [record, text] : texts) {
        // The records carry no text of their own. The text is looked up by identifier in the
        // string table.
        EXPECT_FALSE(record->HasText()) << text;
        EXPECT_EQ(StoredResString(record->Identifier), text);
        identifiers.push_back(record->Identifier);
    }
    // After sorting, adjacent_find finds no equal neighbours, so no two messages share an
    // identifier.
    std::sort(identifiers.begin(), identifiers.end());
    EXPECT_EQ(std::adjacent_find(identifiers.begin(), identifiers.end()), identifiers.end());

    // The previous hook is kept and restored at the end, so later tests see unwrapped messages.
    const TResStringHook before = SetResStringHook(&Bracketed);
    TXComm comm;
    std::string message;
    EXPECT_EQ(ErrorCodeOf([&] { comm.Close(); }, &message), DEVICE_NOTOPEN);
    EXPECT_EQ(message, "[Device not opened.]");
    comm.SetDeviceName("/dev/q4-missing");
    EXPECT_EQ(ErrorCodeOf([&] { comm.Open(); }, &message), DEVICE_OPENFAILED);
    // The device name is filled into %s before the hook wraps the whole text.
    EXPECT_EQ(message, "[Cannot open device /dev/q4-missing]");
    SetResStringHook(before);
}

TEST(Comm, FailedOpenNamesTheDeviceAndTheCause) {
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    TXComm holder;
    holder.SetDeviceName(pty.Path());
    // `holder` keeps the pseudo-terminal open, so the last case's Open fails with EBUSY. This
    // relies on the exclusive open that OpensExclusively tests.
    holder.Open();

    // The message is the component's own, the device's name filled in; the kind, the number and
    // the port's name are typed fields the program words its own text from.
    struct Case {
        std::string device;
        std::string expected;
        TSystemErrorKind kind;
        int code;
    } const cases[] = {
        {"COM7", "Cannot open device COM7", TSystemErrorKind::NotFound, ENOENT},
        {"/dev/q4-missing", "Cannot open device /dev/q4-missing", TSystemErrorKind::NotFound,
         ENOENT},
        {"/dev/null", "Cannot open device /dev/null", TSystemErrorKind::NotADevice, ENOTTY},
        {pty.Path(), "Cannot open device " + pty.Path(), TSystemErrorKind::Busy, EBUSY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        TXComm comm;
        comm.SetDeviceName(c.device);
        std::string message;
        std::optional<TSystemFailure> failure;
        EXPECT_EQ(ErrorCodeOf([&] { comm.Open(); }, &message, &failure), DEVICE_OPENFAILED);
        EXPECT_EQ(message, c.expected);
        EXPECT_FALSE(comm.IsOpen());
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->Kind(), c.kind);
        EXPECT_EQ(failure->Code(), c.code);
        EXPECT_EQ(failure->Object(), TSystemObject::Port);
        EXPECT_EQ(failure->Name(), c.device);
    }
}

TEST_F(CommOnPty, LineSettingsAsTheFarEndSeesThem) {
    comm.DataControl().SetStopBits(sb2);
    comm.Open();
    // Attributes reads the termios settings from the far side, as another program would see them.
    termios t = pty.Attributes();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));

    // Changes while open reach the line at once.
    comm.SetFlowControl(fcRtsCts);
    comm.DataControl().SetStopBits(sb1);
    comm.SetBaudRate(br115200);
    t = pty.Attributes();
    EXPECT_TRUE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B115200));
    comm.SetFlowControl(fcSoftware);
    t = pty.Attributes();
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_TRUE(t.c_iflag & IXON);
    EXPECT_TRUE(t.c_iflag & IXOFF);

    comm.SetBaudRate(brCustom);
    comm.SetBaudValue(250000);
    // With brCustom, the value comes back from the driver, not from the stored field.
    EXPECT_EQ(comm.BaudValue(), 250000u) << "read back from the driver";
    EXPECT_EQ(comm.BaudRate(), brCustom);

    // A pseudo-terminal always carries eight data bits: the open port reports what it has.
    comm.DataControl().SetDataBits(db7);
    EXPECT_EQ(comm.DataControl().DataBits(), db8);
    comm.Close();
    // Once closed, the stored db7 is reported again, not the driver's db8.
    EXPECT_EQ(comm.DataControl().DataBits(), db7) << "closed: the stored value";
}

TEST_F(CommOnPty, SpecialCharactersAreTheLinesWhileOpen) {
    comm.EventChars().SetXoffChar(0x13);
    comm.Open();
    // Another program changes the line's XON character behind the component's back.
    termios t = pty.Attributes();
    t.c_cc[VSTART] = 0x05;
    // A change made by another program, written directly to the line, is what XonChar reports
    // while open.
    ASSERT_EQ(::tcsetattr(pty.Master(), TCSANOW, &t), 0);
    EXPECT_EQ(comm.EventChars().XonChar(), 0x05) << "read back from the line";

    // A character set while open reaches the line with the component's others.
    comm.EventChars().SetXoffChar(0x14);
    t = pty.Attributes();
    EXPECT_EQ(t.c_cc[VSTOP], 0x14);
    EXPECT_EQ(t.c_cc[VSTART], 17);
    EXPECT_EQ(comm.EventChars().XoffChar(), 0x14);

    comm.Close();
    // Once closed, the stored XON character is reported again, not the line's 0x05.
    EXPECT_EQ(comm.EventChars().XonChar(), 17) << "closed: the stored value";
}

// Each handler runs while its own lock bit is set, so a send or read made from inside it is
// refused with a lock error.
TEST_F(CommOnPty, DataBothWaysWithCountersAndHandlers) {
    int sends = 0, reads = 0;
    comm.OnSend = [&](TObject* sender) {
        EXPECT_EQ(sender, &comm);
        EXPECT_EQ(comm.LockState() & 1, 1);
        // A send from inside a send handler is refused.
        EXPECT_EQ(ErrorCodeOf([&] { comm.SendByte('x'); }), DEVICE_SENDLOCKED);
        ++sends;
    };
    comm.OnRead = [&](TObject*) {
        EXPECT_EQ(comm.LockState() & 2, 2);
        uint8_t b;
        std::string message;
        EXPECT_EQ(ErrorCodeOf([&] { comm.ReadByte(b); }, &message), DEVICE_READLOCKED);
        EXPECT_EQ(message, "Device locked. Cannot perform read operations.");
        ++reads;
    };
    comm.Open();
    ASSERT_TRUE(comm.SendString("+object\r"));
    EXPECT_EQ(pty.Read(8), "+object\r");
    EXPECT_EQ(sends, 1);

    // The data includes 0xFF and a NUL. The length argument is needed because the literal stops at
    // the NUL.
    pty.Write(std::string("object>\xFF\x00", 9) + "OK");
    char buffer[32] = {};
    // This asks for exactly the 11 bytes written, within a 1000 ms limit.
    const unsigned got = comm.Read(buffer, 11, 1000);
    EXPECT_EQ(std::string(buffer, got), std::string("object>\xFF\x00", 9) + "OK");
    EXPECT_GE(reads, 1);
    EXPECT_EQ(comm.LockState(), 0);
    EXPECT_EQ(comm.BytesSent(), 8u);
    EXPECT_EQ(comm.BytesReceived(), 11u);

    EXPECT_TRUE(comm.SendString(""));
    EXPECT_EQ(pty.ReadAvailable(), "") << "an empty text writes nothing";
    comm.Close();
    // Close resets both byte counters to zero.
    EXPECT_EQ(comm.BytesSent(), 0u);
    EXPECT_EQ(comm.BytesReceived(), 0u);
}

TEST_F(CommOnPty, ReadsKeepTheirTimeLimits) {
    comm.Open();
    char buffer[16];
    uint32_t start = GetTickCount();
    EXPECT_EQ(comm.Read(buffer, 4, 0), 0u);
    EXPECT_LT(TicksSince(start), 50u) << "a limit of 0 returns at once";

    std::thread farEnd([&] {
        pty.Write("AB");
        Sleep(100);
        pty.Write("C");
    });
    start = GetTickCount();
    // Ten bytes are asked for and only three ever arrive, so the read runs out its full 300 ms
    // limit and collects bytes from both writes across the 100 ms gap.
    const unsigned got = comm.Read(buffer, 10, 300);
    const uint32_t spent = TicksSince(start);
    farEnd.join();
    EXPECT_EQ(std::string(buffer, got), "ABC");
    EXPECT_GE(spent, 300u);
    EXPECT_LT(spent, 600u);

    uint8_t byte = 0;
    // ReadByte takes its limit from Buffers' input timeout, here 100 ms.
    comm.Buffers().SetInputTimeout(100);
    start = GetTickCount();
    EXPECT_FALSE(comm.ReadByte(byte));
    EXPECT_GE(TicksSince(start), 100u);
    std::string text;
    EXPECT_FALSE(comm.ReadString(text)) << "nothing queued";
}

TEST_F(CommOnPty, AWriteTheFarEndDoesNotTakeEndsAtItsLimit) {
    comm.Open();
    // 1 MiB is more than the pseudo-terminal takes while nobody reads the far end, so Send stops
    // at its 300 ms limit with a partial count. BytesSent counts only what went out.
    const std::string block(1 << 20, 'x');
    const uint32_t start = GetTickCount();
    const unsigned sent = comm.Send(block.data(), static_cast<unsigned>(block.size()), 300);
    const uint32_t spent = TicksSince(start);
    EXPECT_GT(sent, 0u);
    EXPECT_LT(sent, block.size());
    EXPECT_GE(spent, 300u);
    EXPECT_LT(spent, 1000u);
    EXPECT_EQ(comm.BytesSent(), sent);
}

TEST_F(CommOnPty, PurgesDropQueuedInputAndCountIt) {
    comm.Open();
    pty.Write("12345");
    ASSERT_TRUE(WaitUntil([&] { return comm.QueueCount(0) == 5; }));
    // Index 0 is the input queue and 1 the output queue. Any other index, such as 2, gives 0.
    EXPECT_EQ(comm.QueueCount(1), 0u);
    EXPECT_EQ(comm.QueueCount(2), 0u) << "neither queue";
    comm.PurgeInput();
    EXPECT_EQ(comm.QueueCount(0), 0u);
    // PurgeInput adds the dropped bytes to BytesReceived.
    EXPECT_EQ(comm.BytesReceived(), 5u) << "purged bytes count as received";
    comm.PurgeOutput();
    pty.Write("6");
    ASSERT_TRUE(WaitUntil([&] { return comm.QueueCount(0) == 1; }));
    std::string text;
    EXPECT_TRUE(comm.ReadString(text));
    EXPECT_EQ(text, "6");
}

TEST_F(CommOnPty, UnpluggingMidReadEndsTheReadWithAnError) {
    comm.Open();
    std::thread farEnd([&] {
        Sleep(100);
        // Closing the master ends the 5000 ms read within 1000 ms with EIO, reported as DeviceGone
        // and named after the component's device.
        pty.CloseMaster();
    });
    char buffer[8];
    std::string message;
    std::optional<TSystemFailure> failure;
    const uint32_t start = GetTickCount();
    EXPECT_EQ(ErrorCodeOf([&] { comm.Read(buffer, sizeof buffer, 5000); }, &message, &failure),
              DEVICE_READFAILED);
    EXPECT_LT(TicksSince(start), 1000u);
    farEnd.join();
    EXPECT_EQ(message, "Unable to read from port. (system error 5: Input/output error)");
    // The unplugged device, on the port the component was opened as.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Kind(), TSystemErrorKind::DeviceGone);
    EXPECT_EQ(failure->Name(), comm.DeviceName());
    failure.reset();
    // Once the device is gone, writes fail the same way.
    EXPECT_EQ(ErrorCodeOf([&] { comm.SendString("+object\r"); }, &message, &failure),
              DEVICE_WRITEFAILED);
    EXPECT_EQ(message.rfind("Unable to write to port. (system error 5", 0), 0u) << message;
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Kind(), TSystemErrorKind::DeviceGone);
    comm.Close();
}

TEST_F(CommOnPty, EventHandlersRunOnTheEventThreadWithoutSynchronize) {
    // Handlers run on the event thread, so the shared results are guarded by a mutex or kept in
    // atomics.
    comm.SetSynchronize(false);
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::atomic<unsigned> received{0};
    std::atomic<int> commEvents{0};
    comm.OnData = [&](TObject*, unsigned count) {
        std::lock_guard lock(mutex);
        threads.push_back(std::this_thread::get_id());
        received = count;
    };
    comm.OnCommEvent = [&](TObject*, TDeviceEvents events) {
        EXPECT_EQ(events, TDeviceEvents{deChar});
        ++commEvents;
    };
    comm.Open();
    pty.Write("OK\r\n");
    // OnData is waited on until its count reaches 4, the length of "OK\r\n".
    ASSERT_TRUE(WaitUntil([&] { return received.load() == 4; }));
    std::lock_guard lock(mutex);
    ASSERT_FALSE(threads.empty());
    // The first OnData call came from a thread other than the test's.
    EXPECT_NE(threads.front(), std::this_thread::get_id());
    EXPECT_GE(commEvents.load(), 1);
}

TEST_F(CommOnPty, EventHandlersRunOnTheMainThreadWithSynchronize) {
    // Synchronize is on by default. Handlers then run only when this thread pumps with
    // CheckSynchronize, so the test must run on the main thread.
    ASSERT_TRUE(IsMainThread());
    std::vector<std::thread::id> threads;
    unsigned received = 0;
    comm.OnData = [&](TObject*, unsigned count) {
        threads.push_back(std::this_thread::get_id());
        received = count;
    };
    comm.Open();
    pty.Write("OK");
    ASSERT_TRUE(DrainUntil([&] { return received == 2; }));
    EXPECT_EQ(threads.front(), std::this_thread::get_id());

    // Suspended events hold OnData back; the data stays queued.
    EXPECT_TRUE(comm.SuspendEvents(true));
    pty.Write("!");
    ASSERT_TRUE(WaitUntil([&] { return comm.QueueCount(0) == 3; }));
    DrainUntil([] { return false; }, 100);
    EXPECT_EQ(received, 2u);
    EXPECT_TRUE(comm.SuspendEvents(false));
    // Resuming past zero is still accepted, so one call per suspension fully resumes.
    EXPECT_TRUE(comm.SuspendEvents(false)) << "not below zero";
    pty.Write("?");
    // After resuming, one more byte gives a count of 4, the three queued bytes plus "?". OnData's
    // count is what is queued, not what just arrived.
    ASSERT_TRUE(DrainUntil([&] { return received == 4; }));
}

TEST_F(CommOnPty, OutputEmptyIsReportedAfterEachWriteWhenMonitored) {
    comm.SetSynchronize(false);
    comm.SetMonitorEvents(TDeviceEvents{deOutEmpty});
    std::vector<TDeviceEvents> seen;
    comm.OnCommEvent = [&](TObject*, TDeviceEvents events) { seen.push_back(events); };
    comm.Open();
    ASSERT_TRUE(comm.SendString("AT\r"));
    // deOutEmpty is raised on the sending thread before SendString returns. That is why `seen`
    // needs no lock here.
    ASSERT_EQ(seen.size(), 1u) << "on the caller's thread, before Send returns";
    EXPECT_EQ(seen[0], TDeviceEvents{deOutEmpty});
}

TEST_F(CommOnPty, ClosingWhileEventsAreHandedOverEndsWithinASecond) {
    std::atomic<int> handled{0};
    // Each OnData call purges the input while the far end keeps writing, so events keep piling up
    // for the main thread.
    comm.OnData = [&](TObject*, unsigned) {
        ++handled;
        comm.PurgeInput();
    };
    comm.Open();
    std::atomic<bool> stop{false};
    std::thread farEnd([&] {
        while (!stop) {
            pty.Write("x");
            Sleep(1);
        }
    });
    // The event thread blocks handing over its first event; let several pile up.
    DrainUntil([&] { return handled.load() >= 20; });
    Sleep(50);
    const uint32_t start = GetTickCount();
    // Close must not hang while the event thread waits to hand over queued events.
    comm.Close();
    EXPECT_LT(TicksSince(start), 1000u);
    stop = true;
    farEnd.join();
    EXPECT_GE(handled.load(), 20);
}

TEST_F(CommOnPty, OpensExclusively) {
    comm.Open();
    TXComm second;
    second.SetDeviceName(pty.Path());
    // A second component cannot open a device that is already open, and it can open it once the
    // first one closes.
    EXPECT_EQ(ErrorCodeOf([&] { second.Open(); }), DEVICE_OPENFAILED);
    comm.Close();
    second.Open();
    EXPECT_TRUE(second.IsOpen());
}

TEST_F(CommOnPty, AnIdleOpenPortCostsAlmostNoProcessorTime) {
    comm.Open();
    const double before = ProcessCpuMs();
    // An idle open port may use under 50 ms of CPU in 5 s, so the event thread must block, not
    // poll.
    Sleep(5000);
    const double spent = ProcessCpuMs() - before;
    EXPECT_LT(spent, 50.0) << spent << " ms of CPU in 5 s";
}

TEST_F(CommOnFake, LineEventsReachTheHandler) {
    std::mutex mutex;
    TDeviceEvents seen;
    comm.SetMonitorEvents(TDeviceEvents{deCTS, deDSR, deRLSD, deRing, deError, deBreak});
    comm.OnCommEvent = [&](TObject*, TDeviceEvents events) {
        std::lock_guard lock(mutex);
        seen = seen + events;
    };
    auto seenNow = [&] {
        std::lock_guard lock(mutex);
        return seen;
    };
    comm.Open();
    const std::pair<unsigned, TDeviceEvents> steps[] = {
        {mlDSR, TDeviceEvents{deDSR}},
        {mlDSR | mlCTS, TDeviceEvents{deCTS}},
        {mlDSR | mlCTS | mlCarrier, TDeviceEvents{deRLSD}},
        {mlDSR | mlCTS | mlCarrier | mlRing, TDeviceEvents{deRing}},
        {mlDSR | mlCTS, TDeviceEvents{deRLSD}},
    };
    // Each step changes one modem line. The event for exactly that line is expected, and dropping
    // carrier again raises deRLSD. Before the exact comparison, a 20 ms sleep lets any stray extra
    // event arrive.
    for (const auto& [lines, event] : steps) {
        SCOPED_TRACE(event.Bits());
        {
            std::lock_guard lock(mutex);
            seen = {};
        }
        port->SetLines(lines);
        ASSERT_TRUE(WaitUntil([&] { return !seenNow().Empty(); }));
        Sleep(20);
        EXPECT_EQ(seenNow(), event);
    }
    {
        std::lock_guard lock(mutex);
        seen = {};
    }
    // A break on the fake raises deBreak, and a hang-up raises deError.
    port->AddBreaks(1);
    ASSERT_TRUE(WaitUntil([&] { return seenNow().Contains(deBreak); }));
    port->HangUp();
    ASSERT_TRUE(WaitUntil([&] { return seenNow().Contains(deError); }));
}

// A write waits for its bytes to leave the driver's output queue, at most its write time-outs
// (per byte and constant), or, with neither set, what is left of the send's own limit; it ends
// as soon as the far end has taken them. Time-outs set while the port is closed apply at the
// open, those set while it is open at once.
TEST_F(CommOnFake, AWriteWaitsForItsBytesToLeaveAtMostItsWriteTimeouts) {
    struct TCase {
        const char* name;
        uint32_t multiplier, constant;
        bool setWhileOpen;
        int farEndTakesAfterMs; // -1: never
        uint32_t minMs, maxMs;
    } const cases[] = {
        {"the defaults: 1 ms", 0, 1, false, -1, 0, 100},
        {"a constant", 0, 300, false, -1, 300, 800},
        {"a constant set while open", 0, 300, true, -1, 300, 800},
        {"per byte: 10 bytes of 30 ms", 30, 0, true, -1, 300, 800},
        {"neither: the send's own limit", 0, 0, false, -1, 400, 900},
        {"taken before the limit", 0, 5000, true, 150, 150, 1000},
    };
    const std::string bytes = "0123456789";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.setWhileOpen) {
            comm.Timeouts().SetWriteMultiplier(c.multiplier);
            comm.Timeouts().SetWriteConstant(c.constant);
        }
        comm.Open();
        if (c.setWhileOpen) {
            comm.Timeouts().SetWriteMultiplier(c.multiplier);
            comm.Timeouts().SetWriteConstant(c.constant);
        }
        std::thread farEnd([&] {
            if (c.farEndTakesAfterMs >= 0) {
                Sleep(static_cast<uint32_t>(c.farEndTakesAfterMs));
                port->TakeWritten();
            }
        });
        const uint32_t start = GetTickCount();
        // The send's own limit is 400 ms, so with neither write time-out set the case spends at
        // least 400 ms.
        const unsigned sent = comm.Send(bytes.data(), static_cast<unsigned>(bytes.size()), 400);
        const uint32_t spent = TicksSince(start);
        farEnd.join();
        EXPECT_EQ(sent, bytes.size());
        EXPECT_GE(spent, c.minMs);
        EXPECT_LT(spent, c.maxMs);
        comm.Close();
        // Draining the fake's written bytes gives the next case an empty output queue.
        port->TakeWritten();
    }
}

TEST_F(CommOnFake, RtsAndDtrFollowTheSettingsAndTheCalls) {
    // fcDtrDsr derives RTS enabled and DTR enabled, so Open raises both lines.
    comm.SetFlowControl(fcDtrDsr);
    comm.Open();
    EXPECT_EQ(port->Lines() & (mlRTS | mlDTR), unsigned(mlRTS | mlDTR));
    EXPECT_TRUE(comm.SetRTS(false));
    EXPECT_TRUE(comm.SetDTR(false));
    EXPECT_EQ(port->Lines() & (mlRTS | mlDTR), 0u);
    EXPECT_TRUE(comm.SetRTS(true));
    const auto changes = port->LineChanges();
    ASSERT_GE(changes.size(), 3u);
    // The last recorded change has only RTS raised, since DTR was dropped before it.
    EXPECT_EQ(changes.back().Lines, unsigned(mlRTS));
    comm.Close();
    EXPECT_EQ(port->Lines() & (mlRTS | mlDTR), 0u) << "dropped on close";

    // With coLeaveDTROpen, the DTR line stays raised after Close, while without it both lines
    // drop.
    comm.SetOptions(TCommOptions{coLeaveDTROpen});
    comm.SetFlowControl(fcNone);
    comm.Open();
    EXPECT_TRUE(port->Lines() & mlDTR);
    comm.Close();
    EXPECT_TRUE(port->Lines() & mlDTR) << "left open";
}

TEST_F(CommOnPty, PseudoTerminalsHaveNoModemLines) {
    // A pseudo-terminal has no modem lines, so both calls report false whatever level is asked.
    comm.Open();
    EXPECT_FALSE(comm.SetRTS(true));
    EXPECT_FALSE(comm.SetDTR(false));
}
