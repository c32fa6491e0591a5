// Every standard control's values come back from its form's description as they were set, in
// the text and the binary form, where the control constructs a value other than the model's
// (tab stop, own colour, the extended combo's style, the splitter's cursor, a bit button's kind
// caption).
#include "platform/classes/ObjectText.h"
#include "platform/classes/Streaming.h"
#include "platform/forms/Forms.h"
#include "platform/stdctrls/Bevel.h"
#include "platform/stdctrls/Button.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/CheckListBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ComboBoxEx.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Grids.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/ProgressBar.h"
#include "platform/stdctrls/RadioButton.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/ScrollBar.h"
#include "platform/stdctrls/ScrollBox.h"
#include "platform/stdctrls/Shape.h"
#include "platform/stdctrls/SpeedButton.h"
#include "platform/stdctrls/SpinEdit.h"
#include "platform/stdctrls/Splitter.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/TabControl.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/stdctrls/TrackBar.h"
#include "platform/stdctrls/TreeView.h"
#include "platform/stdctrls/UpDown.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The classes every loop below walks. Each is made through CreateComponent with a form as owner,
// so a class added here enters both the Boolean round trip and the check of what a fresh control
// writes.
const TClass kStdControls[] = {
    TLabel::StaticClass(),        TEdit::StaticClass(),        TMaskEdit::StaticClass(),
    TMemo::StaticClass(),         TButton::StaticClass(),      TCheckBox::StaticClass(),
    TRadioButton::StaticClass(),  TComboBox::StaticClass(),    TListBox::StaticClass(),
    TCheckListBox::StaticClass(), TGroupBox::StaticClass(),    TPanel::StaticClass(),
    TBevel::StaticClass(),        TShape::StaticClass(),       TSplitter::StaticClass(),
    TDrawGrid::StaticClass(),     TStringGrid::StaticClass(),  TTreeView::StaticClass(),
    TListView::StaticClass(),     TProgressBar::StaticClass(), TTrackBar::StaticClass(),
    TStatusBar::StaticClass(),    TSpeedButton::StaticClass(), TBitBtn::StaticClass(),
    TSpinEdit::StaticClass(),     TComboBoxEx::StaticClass(),  TRadioGroup::StaticClass(),
    TImage::StaticClass(),        TScrollBox::StaticClass(),   TScrollBar::StaticClass(),
    TToolBar::StaticClass(),      TPageControl::StaticClass(), TTabControl::StaticClass(),
    TUpDown::StaticClass(),
};

// A form holding one control of the class, named Probe1, on a grey form.
std::unique_ptr<TForm> FormWith(TClass cls, TControl** control) {
    auto form = std::make_unique<TForm>(nullptr);
    // Fixed names give the description known object names, so ReadBack can find Probe1 again in
    // the copy.
    form->SetName("Holder");
    // The ListView row sets clBtnFace, the form's own colour, so reading must keep an own colour
    // apart from ParentColor.
    form->SetColor(clBtnFace);
    *control = static_cast<TControl*>(cls->CreateComponent(form.get()));
    (*control)->SetName("Probe1");
    (*control)->SetParent(form.get());
    // The control pointer stays valid only as long as the returned form is kept.
    return form;
}

// The control read back from the form's description, in the text or the binary form.
TControl* ReadBack(TForm* form, bool binary, std::unique_ptr<TForm>& into) {
    // The binary description is always converted from the text, so both forms describe the same
    // state.
    std::string description = ComponentToText(form);
    if (binary)
        description = ObjectTextToBinary(description);
    // The copy goes to the caller's pointer; the returned control belongs to it and dangles once
    // that pointer is reset. A missing Probe1 gives nullptr, which the callers assert against.
    into = std::make_unique<TForm>(nullptr);
    ReadComponentDescription(description, into.get());
    return static_cast<TControl*>(into->FindComponent("Probe1"));
}

bool IsBoolean(const TPropInfo* info) {
    // Only enumerations whose type is named Boolean count; every other enumeration is passed over.
    return info->Kind() == tkEnumeration && info->PropType()->Name == "Boolean";
}

} // namespace

// Each Boolean with a declared default, turned to the other value than the constructor's, comes
// back so.
TEST(StdCtrlsStoredDefaults, EveryBooleanComesBackAsSet) {
    for (TClass cls : kStdControls) {
        TControl* probe = nullptr;
        // This untouched control only answers IsStored, so whether a property is stored is judged
        // on constructed values alone.
        auto fresh = FormWith(cls, &probe);
        for (const TPropInfo* info : GetPropList(cls)) {
            // Only writable Booleans with a declared default that a fresh control stores are
            // tried.
            if (!IsBoolean(info) || !info->HasDefault() || !info->IsWritable() ||
                !info->IsStored(probe))
                continue;
            TControl* control = nullptr;
            // Each property gets a new form, so one flipped Boolean cannot change how another is
            // written.
            auto form = FormWith(cls, &control);
            // Flip the constructed value: 0 becomes 1, any other value becomes 0. A constructor's
            // false is thus tested as true.
            const int64_t set = GetOrdProp(control, info->Name()) == 0 ? 1 : 0;
            SetOrdProp(control, info->Name(), set);
            if (GetOrdProp(control, info->Name()) != set)
                continue; // the setter keeps its own value: nothing to write back
            for (bool binary : {false, true}) {
                std::unique_ptr<TForm> copy;
                TControl* read = ReadBack(form.get(), binary, copy);
                ASSERT_NE(read, nullptr) << cls->ClassName();
                // On failure the whole text description is printed, showing what was or was not
                // written.
                EXPECT_EQ(GetOrdProp(read, info->Name()), set)
                    << cls->ClassName() << "." << info->Name() << (binary ? " (binary)" : "")
                    << "\n"
                    << ComponentToText(form.get());
            }
        }
    }
}

// Each row changes a fresh control with set, then same compares the changed control with its copy
// read back from text and from binary.
TEST(StdCtrlsStoredDefaults, ConstructedValuesComeBackAsSet) {
    struct Row {
        TClass cls;
        const char* what;
        std::function<void(TControl*)> set;
        std::function<bool(TControl* set, TControl* read)> same;
    };
    // Both values are compared, since a colour equal to the parent's could come back as
    // ParentColor without its own colour.
    const auto color = [](TControl* a, TControl* b) {
        return a->ParentColor() == b->ParentColor() && a->Color() == b->Color();
    };
    // The caption is compared together with the kind, ModalResult, Default and Cancel, so a read
    // that restores the kind but loses or replaces the caption fails.
    const auto bitBtn = [](TControl* a, TControl* b) {
        auto* x = static_cast<TBitBtn*>(a);
        auto* y = static_cast<TBitBtn*>(b);
        return x->Caption() == y->Caption() && x->Kind() == y->Kind() &&
               x->ModalResult() == y->ModalResult() && x->Default() == y->Default() &&
               x->Cancel() == y->Cancel();
    };
    const Row rows[] = {
        {TEdit::StaticClass(), "parent colour", [](TControl* c) { c->SetParentColor(true); },
         color},
        {TListView::StaticClass(), "own colour of the parent's value",
         [](TControl* c) { c->SetColor(clBtnFace); }, color},
        {TComboBoxEx::StaticClass(), "drop-down style",
         [](TControl* c) { static_cast<TComboBoxEx*>(c)->SetStyle(csDropDown); },
         [](TControl* a, TControl* b) {
             return static_cast<TComboBoxEx*>(a)->Style() == static_cast<TComboBoxEx*>(b)->Style();
         }},
        {TComboBoxEx::StaticClass(), "drop-down list style", [](TControl*) {},
         [](TControl* a, TControl* b) {
             // With nothing set, the constructed csDropDownList must hold on both sides, even
             // though a fresh control does not write it (see the last test).
             return static_cast<TComboBoxEx*>(b)->Style() == csDropDownList &&
                    static_cast<TComboBoxEx*>(a)->Style() == csDropDownList;
         }},
        {TSplitter::StaticClass(), "arrow cursor", [](TControl* c) { c->SetCursor(crDefault); },
         [](TControl* a, TControl* b) { return a->Cursor() == b->Cursor(); }},
        {TSplitter::StaticClass(), "top splitter's own cursor",
         [](TControl* c) { static_cast<TSplitter*>(c)->SetAlign(alTop); },
         [](TControl* a, TControl* b) {
             // Aligning to the top gives crVSplit without any cursor being set; the copy must end
             // with the same cursor.
             return b->Cursor() == crVSplit && a->Cursor() == crVSplit;
         }},
        // A kind gives its caption: an emptied one, the kind's own and another one come back.
        {TBitBtn::StaticClass(), "kind button with its caption emptied",
         [](TControl* c) {
             static_cast<TBitBtn*>(c)->SetKind(bkCancel);
             // The caption is emptied after the kind has given its own, so an empty caption has to
             // be written to survive.
             c->SetCaption("");
         },
         bitBtn},
        {TBitBtn::StaticClass(), "kind button with the kind's caption",
         [](TControl* c) { static_cast<TBitBtn*>(c)->SetKind(bkCancel); }, bitBtn},
        {TBitBtn::StaticClass(), "kind button with a caption of its own",
         [](TControl* c) {
             static_cast<TBitBtn*>(c)->SetKind(bkOK);
             // The kind is set first, so this caption replaces the kind's own.
             c->SetCaption("&Отправить");
         },
         bitBtn},
        {TBitBtn::StaticClass(), "custom button with its caption emptied",
         [](TControl* c) { c->SetCaption(""); }, bitBtn},
        {TSplitter::StaticClass(), "top splitter with the side cursor",
         [](TControl* c) {
             static_cast<TSplitter*>(c)->SetAlign(alTop);
             // The cursor comes after the alignment, so it differs from the crVSplit the top
             // alignment gave.
             c->SetCursor(crHSplit);
         },
         [](TControl* a, TControl* b) { return a->Cursor() == b->Cursor(); }},
    };
    for (const Row& row : rows) {
        TControl* control = nullptr;
        auto form = FormWith(row.cls, &control);
        // The change comes before any reading, so both the text and the binary copy see it.
        row.set(control);
        for (bool binary : {false, true}) {
            std::unique_ptr<TForm> copy;
            TControl* read = ReadBack(form.get(), binary, copy);
            ASSERT_NE(read, nullptr) << row.what;
            EXPECT_TRUE(row.same(control, read))
                << row.cls->ClassName() << ": " << row.what << (binary ? " (binary)" : "") << "\n"
                << ComponentToText(form.get());
        }
    }
}

// A bit button writes its caption only where the kind would not give it: never the kind's own,
// always an emptied one.
TEST(StdCtrlsStoredDefaults, BitBtnWritesACaptionTheKindWouldNotGive) {
    TControl* probe = nullptr;
    auto form = FormWith(TBitBtn::StaticClass(), &probe);
    auto* button = static_cast<TBitBtn*>(probe);
    button->SetKind(bkCancel);
    // The kind's own caption is left out of the text entirely.
    EXPECT_EQ(ComponentToText(form.get()).find("Caption"), std::string::npos)
        << ComponentToText(form.get());
    button->SetCaption("");
    // An emptied caption is written as an empty quoted string, since leaving it out would let the
    // kind's caption return.
    EXPECT_NE(ComponentToText(form.get()).find("Caption = ''"), std::string::npos)
        << ComponentToText(form.get());
}

// A fresh control writes no value its class constructs.
TEST(StdCtrlsStoredDefaults, AFreshControlWritesNoConstructedValue) {
    for (TClass cls : kStdControls) {
        TControl* probe = nullptr;
        auto form = FormWith(cls, &probe);
        const std::string text = ComponentToText(form.get());
        // Style is searched with its value, because only the constructed csDropDownList must be
        // absent; the other names must not appear at all.
        for (const char* name : {"TabStop", "ParentColor", "Style = csDropDownList", "Cursor"})
            EXPECT_EQ(text.find(name), std::string::npos) << cls->ClassName() << "\n" << text;
    }
}
