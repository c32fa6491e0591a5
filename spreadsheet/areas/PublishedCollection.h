#pragma once
// A collection (or other persistent object) a class owns and publishes for reading and writing:
// a description writes its items with the owner and reads them back into it; an object of the
// same kind assigned from elsewhere is copied in.

#include "platform/classes/Properties.h"

template <class Owner, class Value, class Get>
void PublishOwned(TPropertyList& p, const char* name, Get get) {
    p.AddFn<Owner>(
        name, [get](Owner* o) { return static_cast<Value*>(get(o)); },
        [get](Owner* o, Value* v) {
            if (v != get(o))
                get(o)->Assign(v);
        });
}
