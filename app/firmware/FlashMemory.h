#pragma once
// What is known of a unit's memory across flashings, in the order of what a flashing can do to
// it: untouched (no erase was asked for), maybe erased (an erase was asked for and not confirmed:
// refused, unanswered or cut short; the unit may hold its firmware or nothing), erased (an erase
// was confirmed). A later flashing only adds to what is known: an erase refused after one that
// was confirmed leaves the memory erased.

enum class TFlashMemory { Untouched, MaybeErased, Erased };
