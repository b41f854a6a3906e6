#include "tables/control_table.h"

namespace tarvo {

ControlTable::ControlTable() : records_(kControlRecords) {
    amHiddenAt_.fill(-1);
    fmHiddenAt_.fill(-1);
}

std::optional<FoundRecord> ControlTable::findRecord(int32_t controlId) const {
    for (int i = 0; i < info_.controlCount; ++i) {
        const ControlRecord& r = record(i);
        if (r.controlId == controlId) return FoundRecord{i, r.pageId, r.caption()};
    }
    return std::nullopt;
}

const char* ControlTable::pageTitleOf(int recordIndex, int32_t pageId) const {
    if (recordIndex < 0 || recordIndex > info_.controlCount) return nullptr;
    for (int i = recordIndex - 1; i >= 0; --i) {
        const ControlRecord& r = record(i);
        if (r.pageId != pageId) return nullptr;
        if (r.is(WidgetType::PageTitle)) return r.caption();
    }
    return nullptr;
}

std::vector<int> ControlTable::pageRecordIndices(int32_t pageId) const {
    std::vector<int> indices;
    for (int i = 0; i < info_.controlCount; ++i) {
        const ControlRecord& r = record(i);
        if (r.pageId == pageId && r.controlId != -1 && isBuildableType(r.widgetType)) indices.push_back(i);
    }
    return indices;
}

template <size_t N>
void ControlTable::hide(const std::array<int32_t, N>& ids, std::array<int, N>& hiddenAt) {
    for (size_t e = 0; e < N; ++e) {
        for (int i = 0; i < info_.controlCount; ++i) {
            if (records_[static_cast<size_t>(i)].controlId == ids[e]) {
                records_[static_cast<size_t>(i)].controlId = -1;
                hiddenAt[e] = i;
            }
        }
    }
}

template <size_t N>
void ControlTable::restore(const std::array<int32_t, N>& ids, std::array<int, N>& hiddenAt) {
    for (size_t e = 0; e < N; ++e) {
        if (hiddenAt[e] >= 0) {
            records_[static_cast<size_t>(hiddenAt[e])].controlId = ids[e];
            hiddenAt[e] = -1;
        }
    }
}

void ControlTable::moveForAm() {
    for (size_t m = 0; m < AmStyleMoves.size(); ++m) {
        if (movedFrom_[m]) continue; // already where AM style wants it
        const auto found = findRecord(AmStyleMoves[m].controlId);
        if (!found) continue;
        ControlRecord& r = records_[static_cast<size_t>(found->index)];
        movedFrom_[m] = LinePoint{r.x, r.y};
        r.x = AmStyleMoves[m].amPosition.x;
        r.y = AmStyleMoves[m].amPosition.y;
    }
}

void ControlTable::moveBack() {
    for (size_t m = 0; m < AmStyleMoves.size(); ++m) {
        if (!movedFrom_[m]) continue;
        if (const auto found = findRecord(AmStyleMoves[m].controlId)) {
            ControlRecord& r = records_[static_cast<size_t>(found->index)];
            r.x = movedFrom_[m]->x;
            r.y = movedFrom_[m]->y;
        }
        movedFrom_[m].reset();
    }
}

// The restore and the moves depend on what is noted as hidden or moved, not on
// the previously stored style: between FM and AM this is the same thing, and a
// style value that is neither (which changes nothing) cannot make a later FM
// forget the FM controls or a later AM note the moved positions as the
// buttons' own.
void ControlTable::applyStyle(int32_t style) {
    if (style == StyleFm) {
        hide(AmOnlyControls, amHiddenAt_);
        restore(FmOnlyControls, fmHiddenAt_);
        moveBack();
    } else if (style == StyleAm) {
        hide(FmOnlyControls, fmHiddenAt_);
        moveForAm();
        restore(AmOnlyControls, amHiddenAt_);
    }
    info_.style = style;
}

} // namespace tarvo
