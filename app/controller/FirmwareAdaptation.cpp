/*
 * Shows, hides and reshapes the settings pages to fit the firmware a unit runs.
 * AdaptPagesToFirmware checks each gate against the unit's shell and build through NewerThan and
 * passes the result on. ShowParts toggles named controls on the GPRS, common and power pages.
 * AdaptGpsNode adds or drops the GPS node in the page tree, and AdaptHistoryColumns switches the
 * history list between nine and thirteen columns. Each step reads the current node or column count
 * before changing it, and a null page, tree or history target is skipped.
 */
#include "app/controller/FirmwareAdaptation.h"

#include "app/pages/FormIncl.h"
#include "platform/stdctrls/ListItems.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/TreeNodes.h"
#include "platform/stdctrls/TreeView.h"

#include <initializer_list>

namespace {

// In the narrow layout the checksum and record columns sit at 7 and 8; the wide layout puts four
// GPS columns at 7 to 10 and moves them to 11 and 12.
constexpr int NarrowColumns = 9;
constexpr int WideColumns = 13;
constexpr int ChecksumColumn = 7; // "КС", then "Запись"

// Each name is looked up among the page's components; a name that is not found, or is not a
// control, is skipped without error.
void ShowParts(TformIncl* page, std::initializer_list<const char*> names, bool visible) {
    if (page == nullptr)
        return;
    for (const char* name : names)
        if (auto* control = dynamic_cast<TControl*>(page->FindComponent(name)))
            control->SetVisible(visible);
}

// Adds or removes the GPS page's node; true when it was removed.
bool AdaptGpsNode(TCustomTreeView* tree, bool wanted) {
    if (tree == nullptr)
        return false;
    TTreeNodes* nodes = tree->Items();
    constexpr int WithGps = 6;
    if (wanted) {
        // With any count but six the node is appended after the current last node, so a tree of
        // five becomes six; a tree that already has six is left as it is.
        if (nodes->Count() != WithGps) {
            TTreeNode* last = nodes->Count() > 0 ? nodes->Item(nodes->Count() - 1) : nullptr;
            TTreeNode* node = nodes->Add(last, GpsNodeText);
            node->SetStateIndex(GpsNodeState);
        }
        return false;
    }
    // Only the sixth node (index 5) is removed, and only when exactly six are present; a tree of
    // five reports nothing removed.
    if (nodes->Count() == WithGps) {
        nodes->Delete(nodes->Item(WithGps - 1));
        return true;
    }
    return false;
}

TListColumn* AddColumn(TListColumns* columns, int at, const char* caption, int width) {
    TListColumn* column = columns->Insert(at);
    column->SetCaption(caption);
    // A negative width keeps the width the new column starts with.
    if (width >= 0)
        column->SetWidth(width);
    return column;
}

} // namespace

void AdaptHistoryColumns(TCustomListView& list, bool wide) {
    TListColumns* columns = list.Columns();
    // Only a list of exactly nine columns is widened, so a second call on a wide list does
    // nothing; the two widths are saved first so that КС and Запись keep them at their new places.
    if (wide && columns->Count() == NarrowColumns) {
        const int checksumWidth = columns->Items(ChecksumColumn)->Width();
        const int recordWidth = columns->Items(ChecksumColumn + 1)->Width();
        // Index 8 goes before index 7, so 7 still names the checksum column when it is deleted.
        columns->Delete(ChecksumColumn + 1);
        columns->Delete(ChecksumColumn);
        // The four new columns at a column's default width.
        const int defaultWidth = -1;
        // With the two columns removed, 7 remain; the six inserted at 7 to 12 give the thirteen of
        // the wide layout.
        AddColumn(columns, 7, "Высота над уровнем моря (м)", defaultWidth);
        AddColumn(columns, 8, "Кол-во спутников", defaultWidth);
        AddColumn(columns, 9, "2/3 D fix", defaultWidth);
        AddColumn(columns, 10, "Уровень приема (dBHz)", defaultWidth);
        AddColumn(columns, 11, "КС", checksumWidth);
        AddColumn(columns, 12, "Запись", recordWidth);
    } else if (!wide && columns->Count() == WideColumns) {
        // Deleting index 7 four times removes the GPS columns at 7 to 10; КС and Запись slide back
        // to 7 and 8 with the widths they had.
        for (int i = 0; i < WideColumns - NarrowColumns; ++i)
            columns->Delete(ChecksumColumn);
    }
}

TAdaptResult AdaptPagesToFirmware(const TAdaptTargets& targets, const TUnitFirmware& unit,
                                  const std::string& gpsSwitch) {
    TAdaptResult result;
    // Gate 52 governs the GPRS switch controls and the zone group boxes together.
    const bool zone = NewerThan(unit, GateZone);
    ShowParts(targets.Gprs, {"lbGPRS", "cbGPRS", "lbGPRSTime", "meGPRSTime", "FrGroupBox1"}, zone);
    ShowParts(targets.Common, {"FrGroupBox3", "FrGroupBox4"}, zone);
    // ShowPowerPage is true only when the GPS node was just removed: the unit is not past build
    // 55, or gpsSwitch is anything but exactly "1".
    result.ShowPowerPage =
        AdaptGpsNode(targets.Tree, NewerThan(unit, GateGpsPage) && gpsSwitch == "1");
    ShowParts(targets.Power, {"GroupBox1", "GroupBox2", "lbLookIgn", "cbLookIgn"},
              NewerThan(unit, GateIgnition));
    // The list is found by the name "lv1"; a missing component, or one that is not a list view,
    // leaves the columns as they are.
    if (targets.History != nullptr)
        if (auto* list = dynamic_cast<TCustomListView*>(targets.History->FindComponent("lv1")))
            AdaptHistoryColumns(*list, NewerThan(unit, GateHistoryWide));
    ShowParts(targets.Common, {"FrGroupBox5"}, NewerThan(unit, GateAntiTheft));
    return result;
}
