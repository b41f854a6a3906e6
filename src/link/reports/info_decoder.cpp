#include "link/reports/info_decoder.h"

#include "link/link.h"
#include "link/reports/link_stores.h"
#include "link/reports/record_decoder.h"

namespace tarvo {

// The reader thread's hand-off of every good record: the stores and cells are
// updated under their locks, and the record's event is posted once every lock
// is released again.
void decodeInfoRecord(Link& link, int type, const uint8_t* payload, size_t length) {
    RecordEvent event = decodeRecordPayload(link.stores(), link.cells(), type, payload, length);
    if (event.id != 0) link.postEvent(event.id, event.first, event.second);
}

} // namespace tarvo
