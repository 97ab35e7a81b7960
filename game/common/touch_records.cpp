/*
 * Maps finger ids to pressed objects in a small fixed array searched from the front. A negative id
 * marks a free slot, so ids passed in must be zero or more. Set removes the finger's old record
 * before filling a slot, which keeps one record per finger.
 */
#include "game/common/touch_records.h"

namespace lk {

void TouchRecords::Set(int fingerId, SceneObject* object) {
    Remove(fingerId);
    if (!object)
        return;
    for (Record& record : records_)
        if (record.fingerId < 0) {
            record.fingerId = fingerId;
            record.object = object;
            return;
        }
    // More fingers than a screen reports: the oldest record gives way.
    records_[0] = {fingerId, object};
}

SceneObject* TouchRecords::Find(int fingerId) const {
    for (const Record& record : records_)
        if (record.fingerId == fingerId)
            return record.object.Get();
    return nullptr;
}

// Looks at the slot alone, so it stays true after the object is gone, when Find gives null.
bool TouchRecords::Has(int fingerId) const {
    for (const Record& record : records_)
        if (record.fingerId == fingerId)
            return true;
    return false;
}

void TouchRecords::Remove(int fingerId) {
    for (Record& record : records_)
        if (record.fingerId == fingerId)
            record = {};
}

void TouchRecords::Clear() {
    records_.fill({});
}

int TouchRecords::Count() const {
    int count = 0;
    for (const Record& record : records_)
        count += record.fingerId >= 0 ? 1 : 0;
    return count;
}

}  // namespace lk
