#pragma once
// A list of a settings page for which the unit holds a value the list does not offer, read and
// written through a connection's controller against quorvan4-unitsim: what the label says, what
// goes back to the unit, and what the engineer's own choice changes.

#include "app/pages/FormIncl.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Graphics.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/StdCtrlsBridge.h"
#include "tests/app/support/PageConnection.h"
#include "tests/app/support/PageTestSupport.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pagetest {

struct TUnlistedValue {
    const char* Keyword; // "activetime"
    const char* Held;    // the unit's value, as it crosses the line ("0064")
    const char* List;    // "cbActivetime"
    const char* Label;   // "lbetActivetime"
    std::string Hint;    // the label's hint while the list shows the unit's value
    const char* First;   // what the list's first item sends ("FFFF")
};

// The hint of a fix time limit the unit holds that its list lacks, `held` in the engineer's words.
inline std::string FixTimeNotListed(const std::string& held) {
    return "Устройство хранит " + held +
           ": такого значения нет в списке (до фиксации, 5 минут, 10 минут, 15 минут); оно "
           "записывается обратно без изменений, пока в списке не выбрано другое";
}

inline bool Sent(TPageConnection& connection, const std::string& line) {
    const std::vector<std::string> lines = connection.Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Read: no item chosen, the label red with the hint. Written: the unit's value goes back as it
// is, the mark stays. The engineer picks the list's first item with the keyboard: the mark goes,
// and the next write sends the item's value. Call under ASSERT_NO_FATAL_FAILURE.
inline void CheckUnlistedValue(TPageConnection& connection, TformIncl& page,
                               const TUnlistedValue& v) {
    SCOPED_TRACE(std::string(v.Keyword) + "=" + v.Held);
    auto* list = Part<TCustomComboBox>(page, v.List);
    auto* label = Part<TControl>(page, v.Label);
    ASSERT_TRUE(list != nullptr && label != nullptr);
    connection.Sim().SetValue(v.Keyword, v.Held);
    connection.Read(page);
    ASSERT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(label->Font()->Color(), clRed);
    EXPECT_EQ(label->Hint(), v.Hint);

    connection.Sim().ClearRecords();
    connection.Write(page);
    EXPECT_TRUE(Sent(connection, std::string("+") + v.Keyword + v.Held));
    EXPECT_EQ(connection.Sim().Value(v.Keyword), v.Held);
    EXPECT_EQ(label->Font()->Color(), clRed);
    EXPECT_EQ(label->Hint(), v.Hint);

    SendKey(WidgetOf(list), Qt::Key_Down);
    Application->ProcessMessages();
    ASSERT_EQ(list->ItemIndex(), 0);
    EXPECT_NE(label->Font()->Color(), clRed);
    EXPECT_EQ(label->Hint(), "");
    connection.Sim().ClearRecords();
    connection.Write(page);
    EXPECT_TRUE(Sent(connection, std::string("+") + v.Keyword + v.First));
    EXPECT_EQ(connection.Sim().Value(v.Keyword), v.First);
    EXPECT_EQ(label->Font()->Color(), clBlue);
    EXPECT_EQ(label->Hint(), "");
}

} // namespace pagetest
