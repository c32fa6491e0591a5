// The form state storage: a form's placement and window state saved in the registry file when
// the form is freed, and restored by the next form read from the same description, as in two
// runs of a program.

#include "i18n/state/LocFormStorage.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "tests/support/ProjectFonts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class StateApplication : public ::testing::Environment {
public:
    void SetUp() override {
        UseProjectFontsOnly("i18n-state-fonts");
        static int argc = 1;
        static char program[] = "test_i18n_state";
        static char* argv[] = {program, nullptr};
        app_ = std::make_unique<TApplication>(argc, argv);
        InitFormStorageClasses();
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<TApplication> app_;
};
[[maybe_unused]] ::testing::Environment* const kApplication =
    ::testing::AddGlobalTestEnvironment(new StateApplication);

class TStoredForm : public TForm {
    Q4_CLASS(TStoredForm, TForm)
    explicit TStoredForm(TComponent* owner) : TForm(owner) {}
};

const char* const SubKey = "Software\\Quorvan\\StoredForm";

// The form as its description designs it: at (100, 80), 300 x 200.
std::string Description(const std::string& storageProperties) {
    return "object StoredForm: TStoredForm\r\n"
           "  Left = 100\r\n  Top = 80\r\n  Width = 300\r\n  Height = 200\r\n"
           "  object Storage: TLocFormStorage\r\n"
           "    SubKey = 'Software\\Quorvan\\StoredForm'\r\n" +
           storageProperties + "  end\r\nend\r\n";
}

class LocFormStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterClasses<TStoredForm>();
        char tmpl[] = "/tmp/q4-formstate-XXXXXX";
        root_ = mkdtemp(tmpl);
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // One run: the form read from its description (which restores it); freed by the caller.
    static TStoredForm* Run(const std::string& storageProperties = "") {
        auto* form = new TStoredForm(nullptr);
        ReadComponentDescription(Description(storageProperties), form);
        return form;
    }
    static std::string Stored(const char* name) {
        TIniFile file(RegistryRootFile(HKEY_CURRENT_USER));
        return file.ReadString(SubKey, name, "(missing)");
    }
    static void Bounds(TCustomForm* form, int left, int top, int width, int height) {
        EXPECT_EQ(form->Left(), left);
        EXPECT_EQ(form->Top(), top);
        EXPECT_EQ(form->Width(), width);
        EXPECT_EQ(form->Height(), height);
    }

    std::string root_;
};

} // namespace

TEST_F(LocFormStorageTest, APlacementSavedInOneRunIsRestoredInTheNext) {
    TStoredForm* first = Run();
    Bounds(first, 100, 80, 300, 200); // nothing stored yet
    first->SetBounds(40, 30, 500, 400);
    first->Free();
    EXPECT_EQ(Stored("State"), "Normal");
    EXPECT_EQ(Stored("Left"), "40");
    EXPECT_EQ(Stored("Top"), "30");
    EXPECT_EQ(Stored("Width"), "500");
    EXPECT_EQ(Stored("Height"), "400");

    TStoredForm* second = Run();
    Bounds(second, 40, 30, 500, 400);
    EXPECT_EQ(second->WindowState(), wsNormal);
    // Closed maximised: only the state is written; the next run takes the last normal
    // placement, then maximises.
    second->SetWindowState(wsMaximized);
    second->Free();
    EXPECT_EQ(Stored("State"), "Maximized");
    EXPECT_EQ(Stored("Left"), "40");
    TStoredForm* third = Run();
    EXPECT_EQ(third->WindowState(), wsMaximized);
    third->SetWindowState(wsNormal);
    Bounds(third, 40, 30, 500, 400);
    third->Free();
}

TEST_F(LocFormStorageTest, AnIncompleteKeyRestoresNothing) {
    {
        TRegistryIniFile key(SubKey);
        key.WriteString("", "State", "Maximized");
        key.WriteInteger("", "Top", 5);
        key.WriteInteger("", "Left", 6);
        key.WriteInteger("", "Height", 70);
    }
    TStoredForm* form = Run("    Active = False\r\n");
    form->Free();
    // Inactive: nothing read, nothing written.
    EXPECT_EQ(Stored("Width"), "(missing)");
    form = Run();
    Bounds(form, 100, 80, 300, 200);
    EXPECT_EQ(form->WindowState(), wsNormal);
    form->Free();
    // A size of nothing is no placement either.
    {
        TRegistryIniFile key(SubKey);
        key.WriteString("", "State", "Normal");
        key.WriteInteger("", "Width", 0);
    }
    form = Run("    Active = False\r\n");
    Bounds(form, 100, 80, 300, 200);
    TLocFormStorage* storage = static_cast<TLocFormStorage*>(form->FindComponent("Storage"));
    storage->SetActive(true);
    storage->RestoreFormPlacement();
    Bounds(form, 100, 80, 300, 200);
    storage->SetActive(false);
    form->Free();
}

TEST_F(LocFormStorageTest, TheOwnerMustBeAFormAndTheRootChoosesTheFile) {
    TComponent notAForm(nullptr);
    EXPECT_THROW(TLocFormStorage storage(&notAForm), EInvalidCast);
    EXPECT_EQ(RegistryRootOf(locHKEY_CURRENT_CONFIG), HKEY_CURRENT_CONFIG);
    TStoredForm* form = Run("    RegRootKey = locHKEY_USERS\r\n");
    auto* storage = static_cast<TLocFormStorage*>(form->FindComponent("Storage"));
    EXPECT_EQ(storage->RootKey(), HKEY_USERS);
    form->SetBounds(1, 2, 330, 220);
    form->Free();
    TIniFile users(RegistryRootFile(HKEY_USERS));
    EXPECT_EQ(users.ReadString(SubKey, "Width", ""), "330");
    EXPECT_FALSE(FileExists(RegistryRootFile(HKEY_CURRENT_USER)));
}

TEST_F(LocFormStorageTest, ItsPropertiesComeBackThroughBothDescriptionForms) {
    const struct {
        bool active;
        TMyHKeyType root;
        const char* subKey;
    } cases[] = {{false, locHKEY_USERS, "Other\\Key"},
                 {true, locHKEY_CURRENT_USER, ""},
                 {false, locHKEY_DYN_DATA, "K"}};
    for (const auto& c : cases) {
        for (const bool binary : {false, true}) {
            SCOPED_TRACE(std::string(c.subKey) + (binary ? " binary" : " text"));
            auto* form = new TStoredForm(nullptr);
            form->SetName("StoredForm");
            auto* storage = new TLocFormStorage(form);
            storage->SetName("Storage");
            storage->SetActive(c.active);
            storage->SetRegRootKey(c.root);
            storage->SetSubKey(c.subKey);
            TMemoryStream stream;
            if (binary)
                WriteComponentToStream(stream, form);
            const std::string text = ComponentToText(form);
            storage->SetActive(false); // nothing saved by this copy
            form->Free();
            auto* again = new TStoredForm(nullptr);
            if (binary) {
                stream.SetPosition(0);
                ReadComponentFromStream(stream, again);
            } else {
                ReadComponentDescription(text, again);
            }
            auto* read = dynamic_cast<TLocFormStorage*>(again->FindComponent("Storage"));
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->Active(), c.active);
            EXPECT_EQ(read->RegRootKey(), c.root);
            EXPECT_EQ(read->RootKey(), RegistryRootOf(c.root));
            EXPECT_EQ(read->SubKey(), c.subKey);
            read->SetActive(false);
            again->Free();
        }
    }
}

TEST_F(LocFormStorageTest, TheStorageSavesAfterTheFormsOwnDestroyHandler) {
    // A handler the form had before its storage was loaded runs first; what it changes is saved.
    bool ran = false;
    auto* form = new TStoredForm(nullptr);
    form->OnDestroy = [&ran](TObject* sender) {
        ran = true;
        static_cast<TCustomForm*>(sender)->SetWindowState(wsMaximized);
    };
    ReadComponentDescription(Description(""), form);
    form->Free();
    EXPECT_TRUE(ran);
    EXPECT_EQ(Stored("State"), "Maximized");

    // A handler that frees the storage itself: its destructor saves, the form still whole.
    form = new TStoredForm(nullptr);
    form->OnDestroy = [](TObject* sender) {
        auto* going = static_cast<TCustomForm*>(sender);
        going->SetWindowState(wsNormal);
        going->SetBounds(11, 12, 360, 260);
        going->FindComponent("Storage")->Free();
    };
    ReadComponentDescription(Description(""), form);
    form->Free();
    EXPECT_EQ(Stored("State"), "Normal");
    EXPECT_EQ(Stored("Width"), "360");
}

// The program's own handler, which the storage must leave as it is.
struct TProgramDestroy {
    int* runs;
    void operator()(TObject*) const { ++*runs; }
};

TEST_F(LocFormStorageTest, AHandlerSetAfterLoadingLeavesTheSaveToTheDestructor) {
    // Set after the storage was loaded, without calling what it replaces: the placement the
    // handler leaves is saved all the same, whether the form is freed or deleted.
    for (const bool withFree : {true, false}) {
        SCOPED_TRACE(withFree ? "Free" : "delete");
        TStoredForm* form = Run();
        EXPECT_FALSE(form->OnDestroy) << "the storage sets no handler of the form";
        int runs = 0;
        form->OnDestroy = [&runs](TObject* sender) {
            ++runs;
            static_cast<TCustomForm*>(sender)->SetBounds(15, 16, 410, 310);
        };
        form->SetBounds(25, 26, 420, 320);
        if (withFree)
            form->Free();
        else
            delete form; // no OnDestroy: the placement set before is saved
        EXPECT_EQ(runs, withFree ? 1 : 0);
        EXPECT_EQ(Stored("State"), "Normal");
        EXPECT_EQ(Stored("Left"), withFree ? "15" : "25");
        EXPECT_EQ(Stored("Top"), withFree ? "16" : "26");
        EXPECT_EQ(Stored("Width"), withFree ? "410" : "420");
        EXPECT_EQ(Stored("Height"), withFree ? "310" : "320");
    }
}

TEST_F(LocFormStorageTest, AStorageFreedFirstSavesAndLeavesTheFormsHandlers) {
    // Handlers set before and after loading stay the form's own; the storage freed first saves
    // the form as it is then, and the form freed later saves nothing more.
    for (const bool setBeforeLoading : {true, false}) {
        SCOPED_TRACE(setBeforeLoading ? "handler set before loading" : "set after loading");
        int runs = 0;
        auto* form = new TStoredForm(nullptr);
        if (setBeforeLoading)
            form->OnDestroy = TProgramDestroy{&runs};
        ReadComponentDescription(Description(""), form);
        if (!setBeforeLoading)
            form->OnDestroy = TProgramDestroy{&runs};
        ASSERT_NE(form->OnDestroy.target<TProgramDestroy>(), nullptr);
        const int width = setBeforeLoading ? 320 : 330;
        form->SetBounds(5, 6, width, 230);
        form->FindComponent("Storage")->Free();
        EXPECT_EQ(Stored("Width"), std::to_string(width));
        EXPECT_EQ(Stored("Left"), "5");
        EXPECT_NE(form->OnDestroy.target<TProgramDestroy>(), nullptr);
        EXPECT_EQ(runs, 0);
        form->SetBounds(7, 8, 340, 240);
        form->Free();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Stored("Width"), std::to_string(width)); // no storage any more: nothing saved
    }
}

TEST_F(LocFormStorageTest, ARefusedSaveRaisesToItsCallerButNotOutOfTheDestructor) {
    // The registry folder is taken by a file: the store refuses every value.
    ForceDirectories(root_ + "/config/quorvan4");
    WriteFileAtomic(root_ + "/config/quorvan4/registry", "not a folder");
    TStoredForm* form = Run();
    auto* storage = static_cast<TLocFormStorage*>(form->FindComponent("Storage"));
    EXPECT_THROW(storage->SaveFormPlacement(), ERegistryException);
    // Closing the window still saves through the destructor, which keeps the refusal in.
    EXPECT_NO_THROW(form->Free());
}
