#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tables/control_record.h"
#include "tables/control_records.h"
#include "tables/control_table_info.h"
#include "tables/style_lists.h"

namespace tarvo {

// What a lookup by control id finds: the first record with that id.
struct FoundRecord {
    int index = -1;
    int32_t pageId = 0;
    const char* text = nullptr; // the record's caption, null when it has none
};

// The working copy of the control table, with the processing style applied.
//
// The constant records (kControlRecords) never change; the panel owns one
// ControlTable, made from them, and hands it to whatever builds pages, prints
// or looks a control up. Styles change only this copy: a hidden control's
// record keeps its place with id -1, and the table notes, per entry of the
// two style lists, the index at which it hid that id so that it can put it
// back; it also notes where buttons 607 and 608 stood before AM style moved
// them. Keeping this state in an object (instead of in the constant data)
// lets several copies live side by side (tests, documents opened without a
// connection) and keeps the literal table exactly as laid out.
//
// info() is the ControlTableInfo of the panel: the table sizes and the style.
class ControlTable {
public:
    ControlTable();

    int size() const { return static_cast<int>(records_.size()); }
    const ControlRecord& record(int index) const { return records_[static_cast<size_t>(index)]; }
    std::span<const ControlRecord> records() const { return records_; }
    const ControlTableInfo& info() const { return info_; }
    int32_t style() const { return info_.style; }

    // The first record with controlId, or nothing. Ids 0 and -1 are found
    // like any other (the first decoration, the first hidden record).
    std::optional<FoundRecord> findRecord(int32_t controlId) const;

    // The caption of the PageTitle that heads the record's page: walks back
    // from the record before recordIndex, stopping with null at the first
    // record of another page. Null for an index outside the table.
    const char* pageTitleOf(int recordIndex, int32_t pageId) const;

    // The indices of the records a page is built from, in table order:
    // records of pageId that are not hidden and have a buildable type.
    std::vector<int> pageRecordIndices(int32_t pageId) const;

    // Hides the controls the style lacks and shows those it has; StyleAm also
    // moves buttons 608 and 607 to close the gap of 604, StyleFm puts them
    // back. Any other value only changes the stored style.
    void applyStyle(int32_t style);

private:
    // Hides every record whose id is in ids, noting where; an entry whose id
    // is already hidden keeps its noted index.
    template <size_t N>
    void hide(const std::array<int32_t, N>& ids, std::array<int, N>& hiddenAt);
    // Puts back every id noted as hidden.
    template <size_t N>
    void restore(const std::array<int32_t, N>& ids, std::array<int, N>& hiddenAt);
    void moveForAm();
    void moveBack();

    std::array<ControlRecord, kControlCount> records_;
    ControlTableInfo info_;
    std::array<int, AmOnlyControls.size()> amHiddenAt_;
    std::array<int, FmOnlyControls.size()> fmHiddenAt_;
    // Table positions of the buttons of AmStyleMoves while they are moved.
    std::array<std::optional<LinePoint>, AmStyleMoves.size()> movedFrom_;
};

} // namespace tarvo
