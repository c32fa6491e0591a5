// The serial-port and modem components in form descriptions: their published properties read,
// bind their handlers, write back only what differs from the defaults, and never open a device.

#include "device/Modem.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Streaming.h"
#include "platform/rtl/Streams.h"
#include "tests/support/serial/PtyPair.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Puts a carriage return before every line feed, so "end\n" becomes "end\r\n"; the writer's output
// is compared against these texts, so they must carry its CR LF endings. A "\r\n" already in the
// input would come out as "\r\r\n".
std::string Crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The form the components sit on, with the handlers the description names.
class TCommTestForm : public TComponent {
    Q4_CLASS(TCommTestForm, TComponent)
public:
    // The owner defaults to null so a test can make the form on the stack as the root of a
    // description.
    explicit TCommTestForm(TComponent* owner = nullptr) : TComponent(owner) {}
    // The description binds a handler by the name given here: "OnData = CommData" finds CommData
    // in this table, so each name must match the text in FormText exactly.
    static void DeclareMethods(TMethodTable& m) {
        m.Add("CommEvent", &TCommTestForm::CommEvent);
        m.Add("CommData", &TCommTestForm::CommData);
        m.Add("CommSend", &TCommTestForm::CommSend);
        m.Add("ModemResult", &TCommTestForm::ModemResult);
        m.Add("ModemConnecting", &TCommTestForm::ModemConnecting);
        m.Add("ModemRing", &TCommTestForm::ModemRing);
    }
    // Logs the set's raw bits; for a set holding only deCTS the expected log shows "event 8".
    void CommEvent(TObject*, TDeviceEvents events) {
        log.push_back("event " + std::to_string(events.Bits()));
    }
    void CommData(TObject*, unsigned received) {
        log.push_back("data " + std::to_string(received));
    }
    void CommSend(TObject*) { log.push_back("send"); }
    void ModemResult(TObject*, const THayesAT& at) { log.push_back("result " + at.ResultText); }
    // The enum is logged as its number: ctWait is expected to log "connecting 2".
    void ModemConnecting(TObject*, TConnectType type) {
        log.push_back("connecting " + std::to_string(type));
    }
    void ModemRing(TObject*) { log.push_back("ring"); }

    // Each handler appends one entry in call order, so the test can check both which methods were
    // bound and the order they were called in.
    std::vector<std::string> log;
};

// The static local is initialised once, so the class is registered on the first call only, however
// many tests call this; the comma expression performs the registration and then yields true.
void RegisterFixtures() {
    static const bool done = (RegisterClass(TCommTestForm::StaticClass()), true);
    (void)done;
}

// Every group of settings away from its defaults. The flow-control sets come before FlowControl
// in the stored order, so they must survive being read while FlowControl is still fcNone.
const std::string FormText = Crlf(R"(object Form1: TCommTestForm
  object Comm1: TXComm
    BaudRate = brCustom
    BaudValue = 250000
    Buffers.InputSize = 1024
    Buffers.OutputTimeout = 2500
    DataControl.DataBits = db7
    DataControl.Parity = paMark
    DataControl.StopBits = sb2
    DeviceName = '/dev/ttyQ4-test'
    DTRSettings = [fsDSROut, fsDTRHandshake]
    EventChars.ErrorChar = '?'
    EventChars.EventChar = #13
    MonitorEvents = [deChar, deCTS, deRing]
    FlowControl = fcCustom
    Options = [coParityCheck, coTXContinueOnXOff]
    RTSSettings = [fsCTSOut, fsRTSHandshake]
    Synchronize = False
    Timeouts.ReadInterval = 50
    Timeouts.WriteConstant = 0
    XOnXOffSettings = [fsOutX]
    OnCommEvent = CommEvent
    OnData = CommData
    OnSend = CommSend
  end
  object Modem1: TXModem
    BaudRate = br57600
    BaudValue = 57600
    DeviceName = 'COM5'
    FlowControl = fcRtsCts
    OnData = CommData
    Settings.InitString = 'AT&F'
    Settings.DialNumber = '+79001234567'
    Settings.DialType = dtPulse
    Settings.ConnectType = ctWait
    Settings.Speed = 56000
    Settings.WaitRings = 4
    OnHayesAT = ModemResult
    OnConnecting = ModemConnecting
    OnRing = ModemRing
  end
end
)");

} // namespace

TEST(CommDescription, ReadsBindsAndWritesBackTheSameText) {
    RegisterFixtures();
    TCommTestForm form;
    // Reads into an existing root: the form's own entries and its children go into this instance
    // rather than a new one.
    ReadComponentDescription(FormText, &form);

    auto* comm = dynamic_cast<TXComm*>(form.FindComponent("Comm1"));
    auto* modem = dynamic_cast<TXModem*>(form.FindComponent("Modem1"));
    ASSERT_NE(comm, nullptr);
    ASSERT_NE(modem, nullptr);
    // Reading sets device properties but must not open either port.
    EXPECT_FALSE(comm->IsOpen());
    EXPECT_FALSE(modem->IsOpen());

    EXPECT_EQ(comm->BaudRate(), brCustom);
    EXPECT_EQ(comm->BaudValue(), 250000u);
    EXPECT_EQ(comm->Buffers().InputSize(), 1024);
    // OutputSize, XonChar and ReadConstant are absent from the text, so they keep their
    // constructed values (2048, 17 and 1); the text sets only their neighbours.
    EXPECT_EQ(comm->Buffers().OutputSize(), 2048);
    EXPECT_EQ(comm->Buffers().OutputTimeout(), 2500);
    EXPECT_EQ(comm->DataControl().DataBits(), db7);
    EXPECT_EQ(comm->DataControl().Parity(), paMark);
    EXPECT_EQ(comm->DataControl().StopBits(), sb2);
    EXPECT_EQ(comm->DeviceName(), "/dev/ttyQ4-test");
    EXPECT_EQ(comm->DTRSettings(), (TDTRSettings{fsDSROut, fsDTRHandshake}));
    // The description's #13 is a character code, so the event character reads back as 13.
    EXPECT_EQ(comm->EventChars().EventChar(), 13);
    EXPECT_EQ(comm->EventChars().ErrorChar(), '?');
    EXPECT_EQ(comm->EventChars().XonChar(), 17);
    EXPECT_EQ(comm->MonitorEvents(), (TDeviceEvents{deChar, deCTS, deRing}));
    EXPECT_EQ(comm->FlowControl(), fcCustom);
    EXPECT_EQ(comm->Options(), (TCommOptions{coParityCheck, coTXContinueOnXOff}));
    EXPECT_EQ(comm->RTSSettings(), (TRTSSettings{fsCTSOut, fsRTSHandshake}));
    EXPECT_FALSE(comm->Synchronize());
    EXPECT_EQ(comm->Timeouts().ReadInterval(), 50u);
    EXPECT_EQ(comm->Timeouts().WriteConstant(), 0u);
    EXPECT_EQ(comm->Timeouts().ReadConstant(), 1u);
    EXPECT_EQ(comm->XOnXOffSettings(), TXOnXOffSettings{fsOutX});

    EXPECT_EQ(modem->BaudRate(), br57600);
    EXPECT_EQ(modem->DeviceName(), "COM5");
    // The text gives only FlowControl = fcRtsCts; the RTS set comes from that value once loading
    // ends, not from a stored property.
    EXPECT_EQ(modem->RTSSettings(), (TRTSSettings{fsCTSOut, fsRTSHandshake}))
        << "derived from FlowControl after loading";
    EXPECT_EQ(modem->DTRSettings(), TDTRSettings{fsDTREnabled});
    const TModemSettings& s = modem->Settings();
    EXPECT_EQ(s.InitString(), "AT&F");
    // ResetString is absent from the text, so it keeps its constructed "ATZ".
    EXPECT_EQ(s.ResetString(), "ATZ");
    EXPECT_EQ(s.DialNumber(), "+79001234567");
    EXPECT_EQ(s.DialType(), dtPulse);
    EXPECT_EQ(s.ConnectType(), ctWait);
    EXPECT_EQ(s.Speed(), 56000);
    EXPECT_EQ(s.WaitRings(), 4);

    // The handlers are the form's methods.
    ASSERT_TRUE(comm->OnCommEvent && comm->OnData && comm->OnSend);
    // A handler the description does not name stays empty.
    EXPECT_FALSE(comm->OnRead);
    // Calling through the bound handlers must reach the form's methods, and each call shows up in
    // form.log.
    comm->OnCommEvent(comm, TDeviceEvents{deCTS});
    comm->OnData(comm, 5);
    comm->OnSend(comm);
    ASSERT_TRUE(modem->OnHayesAT && modem->OnConnecting && modem->OnRing && modem->OnData);
    EXPECT_FALSE(modem->OnConnect);
    THayesAT at;
    at.ResultText = "BUSY";
    modem->OnHayesAT(modem, at);
    modem->OnConnecting(modem, ctWait);
    modem->OnRing(modem);
    const std::vector<std::string> expected = {"event 8",     "data 5",       "send",
                                               "result BUSY", "connecting 2", "ring"};
    EXPECT_EQ(form.log, expected);

    // The round trip must reproduce the text byte for byte: the same property order, and only
    // values that differ from their defaults.
    EXPECT_EQ(ComponentToText(&form), FormText);
}

TEST(CommDescription, BinaryFormRoundTrips) {
    RegisterFixtures();
    TCommTestForm first;
    ReadComponentDescription(FormText, &first);
    TMemoryStream stream;
    // The binary form is written, then the stream is rewound to 0, because reading starts from the
    // current position, which writing left at the end.
    WriteComponentToStream(stream, &first);
    stream.SetPosition(0);
    TCommTestForm second;
    ReadComponentFromStream(stream, &second);
    EXPECT_EQ(ComponentToText(&second), FormText);
}

TEST(CommDescription, DefaultsWriteNothing) {
    RegisterFixtures();
    TCommTestForm form;
    // Components made in code with nothing changed: the writer must emit only their object
    // headers.
    auto* comm = new TXComm(&form);
    comm->SetName("Comm1");
    auto* modem = new TXModem(&form);
    modem->SetName("Modem1");
    const std::string text = Crlf("object Form1: TCommTestForm\n"
                                  "  object Comm1: TXComm\n"
                                  "  end\n"
                                  "  object Modem1: TXModem\n"
                                  "  end\n"
                                  "end\n");
    // The form's name is what the header line "object Form1" shows; it is set after the children,
    // which are already owned by the form.
    form.SetName("Form1");
    EXPECT_EQ(ComponentToText(&form), text);

    // Reading that back gives components at their defaults, still closed.
    TCommTestForm again;
    ReadComponentDescription(text, &again);
    auto* read = dynamic_cast<TXComm*>(again.FindComponent("Comm1"));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->IsOpen());
    // These defaults come from construction, not from the empty description: COM2, the three
    // default events, Synchronize on.
    EXPECT_EQ(read->DeviceName(), "COM2");
    EXPECT_EQ(read->MonitorEvents(), (TDeviceEvents{deChar, deFlag, deOutEmpty}));
    EXPECT_TRUE(read->Synchronize());
}

// Emptied texts whose defaults are not empty come back empty, in the text and the binary form.
TEST(CommDescription, EmptiedTextsComeBackEmpty) {
    RegisterFixtures();
    // Each row pairs a property path with the line its emptied value must produce in the text
    // form.
    struct Row {
        const char* path;
        const char* written;
    };
    const Row rows[] = {
        {"Settings.InitString", "Settings.InitString = ''"},
        {"Settings.ResetString", "Settings.ResetString = ''"},
        {"DeviceName", "DeviceName = ''"},
    };
    for (const Row& row : rows) {
        TCommTestForm form;
        form.SetName("Form1");
        auto* modem = new TXModem(&form);
        modem->SetName("Modem1");
        // A property whose default is already empty would write nothing, and this test would prove
        // nothing about it.
        ASSERT_NE(GetPropValue(modem, row.path), "") << row.path;
        SetPropValue(modem, row.path, "");
        const std::string text = ComponentToText(&form);
        // An empty value differs from a non-empty default, so the writer must store it explicitly
        // as ''.
        EXPECT_NE(text.find(row.written), std::string::npos) << text;
        // Both forms are read from the same source form; the binary pass writes its own fresh
        // stream.
        for (bool binary : {false, true}) {
            TCommTestForm again;
            if (binary) {
                TMemoryStream stream;
                WriteComponentToStream(stream, &form);
                stream.SetPosition(0);
                ReadComponentFromStream(stream, &again);
            } else {
                ReadComponentDescription(text, &again);
            }
            auto* read = dynamic_cast<TXModem*>(again.FindComponent("Modem1"));
            ASSERT_NE(read, nullptr);
            // The emptied value must stay empty after reading, rather than going back to the
            // constructed default.
            EXPECT_EQ(GetPropValue(read, row.path), "") << row.path << (binary ? " (binary)" : "");
        }
    }
}

TEST(CommDescription, DerivedFlowSetsAreNotStored) {
    RegisterFixtures();
    TCommTestForm form;
    form.SetName("Form1");
    auto* comm = new TXComm(&form);
    comm->SetName("Comm1");
    // fcSoftware and coLeaveDTROpen leave the XOnXOff and DTR sets to be derived from them rather
    // than set directly.
    comm->SetFlowControl(fcSoftware);
    comm->SetOptions(TCommOptions{coLeaveDTROpen});
    const std::string text = ComponentToText(&form);
    // Derived sets must not appear in the text; reading re-derives them from FlowControl and
    // Options.
    EXPECT_EQ(text.find("XOnXOffSettings"), std::string::npos) << text;
    EXPECT_EQ(text.find("DTRSettings"), std::string::npos) << text;

    TCommTestForm again;
    ReadComponentDescription(text, &again);
    auto* read = dynamic_cast<TXComm*>(again.FindComponent("Comm1"));
    ASSERT_NE(read, nullptr);
    // Re-derived after reading: software flow gives both XOn/XOff directions, and DTR comes back
    // enabled.
    EXPECT_EQ(read->XOnXOffSettings(), (TXOnXOffSettings{fsInX, fsOutX}));
    EXPECT_EQ(read->DTRSettings(), TDTRSettings{fsDTREnabled});
}

TEST(CommDescription, ClassesAreRegistered) {
    EXPECT_EQ(GetClass("TXComm"), TXComm::StaticClass());
    EXPECT_EQ(GetClass("TXModem"), TXModem::StaticClass());
    // A freshly made modem starts at fcNone, the value FlowControl still holds while the flow sets
    // that precede it in the stored order are read.
    EXPECT_EQ(GetEnumProp(std::make_unique<TXModem>().get(), "FlowControl"), "fcNone");
}

TEST(CommDescription, ReadingAndFreeingNeverOpenTheDevice) {
    RegisterFixtures();
    // A pseudo-terminal pair gives a real device path that these components could open.
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    const std::string text = Crlf("object Form1: TCommTestForm\n"
                                  "  object Comm1: TXComm\n"
                                  "    DeviceName = '" +
                                  pty.Path() +
                                  "'\n"
                                  "  end\n"
                                  "  object Modem1: TXModem\n"
                                  "    DeviceName = '" +
                                  pty.Path() +
                                  "'\n"
                                  "  end\n"
                                  "end\n");
    {
        TCommTestForm form;
        ReadComponentDescription(text, &form);
        auto* comm = dynamic_cast<TXComm*>(form.FindComponent("Comm1"));
        auto* modem = dynamic_cast<TXModem*>(form.FindComponent("Modem1"));
        ASSERT_TRUE(comm && modem);
        EXPECT_FALSE(comm->IsOpen());
        EXPECT_FALSE(modem->IsOpen());
        // Ports are opened exclusively: had either component opened the device, this would fail.
        TXComm probe;
        probe.SetDeviceName(pty.Path());
        EXPECT_NO_THROW(probe.Open());
        probe.Close();
    }
    // After the form and its components are freed, the device must still open.
    TXComm after;
    after.SetDeviceName(pty.Path());
    EXPECT_NO_THROW(after.Open());
    EXPECT_TRUE(after.IsOpen());
}
