// A form's client size lies below its menu bar, before its window exists as after: the client
// size a description gives comes back with the whole window that much higher, however often the
// form is saved and read.
#include "FormsTestSupport.h"

#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/MenuBar_p.h"
#include "platform/forms/Menus.h"

#include <gtest/gtest.h>

#include <QMenuBar>

#include <memory>
#include <string>

namespace {

const char* const kMenuForm = R"(object MenuForm: TForm
  Left = 0
  Top = 0
  Width = 320
  Height = 240
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&Файл'
    end
  end
end
)";

struct TFormDeleter {
    void operator()(TForm* form) const { form->Free(); }
};
using TFormPtr = std::unique_ptr<TForm, TFormDeleter>;

TFormPtr ReadForm(const std::string& description) {
    TFormPtr form(TCustomForm::Create<TForm>(nullptr));
    ReadComponentDescription(description, form.get());
    return form;
}

// The height of the form's bar once its window shows.
int ShownBarHeight(TForm* form) {
    form->Show();
    QMenuBar* bar = FormMenuBar(*form);
    return bar != nullptr ? bar->height() : 0;
}

} // namespace

TEST(FormMenuClientSize, TheClientAreaLiesBelowTheMenuBeforeAndAfterTheWindowExists) {
    TFormPtr form = ReadForm(kMenuForm);
    ASSERT_FALSE(form->HandleAllocated());
    EXPECT_EQ(form->Height(), 240);
    const int before = form->ClientHeight();
    const int bar = ShownBarHeight(form.get());
    ASSERT_GT(bar, 0);
    EXPECT_EQ(form->Height(), 240);
    EXPECT_EQ(before, 240 - bar);
    EXPECT_EQ(form->ClientHeight(), 240 - bar);
    EXPECT_EQ(form->ClientWidth(), 320);

    // Without a menu the client area is the whole form.
    TFormPtr plain(TCustomForm::Create<TForm>(nullptr));
    plain->SetBounds(0, 0, 320, 240);
    EXPECT_EQ(plain->ClientHeight(), 240);
}

TEST(FormMenuClientSize, ASavedFormComesBackAsHighInBothForms) {
    for (bool shownFirst : {false, true}) {
        TFormPtr form = ReadForm(kMenuForm);
        if (shownFirst)
            ShownBarHeight(form.get());
        const std::string text = ComponentToText(form.get());
        for (bool binary : {false, true}) {
            TFormPtr again = ReadForm(binary ? ObjectTextToBinary(text) : text);
            const std::string how = std::string(binary ? "binary" : "text") +
                                    (shownFirst ? ", saved shown" : ", saved unshown");
            EXPECT_EQ(again->Height(), 240) << how << "\n" << text;
            EXPECT_EQ(again->ClientHeight(), form->ClientHeight()) << how;
            // And once more through a save and a read: nothing is lost on the way.
            TFormPtr third = ReadForm(ComponentToText(again.get()));
            EXPECT_EQ(third->Height(), 240) << how;
            ShownBarHeight(third.get());
            EXPECT_EQ(third->Height(), 240) << how;
            EXPECT_EQ(third->ClientHeight(), form->ClientHeight()) << how;
        }
    }
}
