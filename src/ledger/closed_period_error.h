#pragma once
// The refusal of a write that would change the closed period: an entry
// dated on or before the closing date edited, deleted or added, or a
// balance of such an entry rewritten. The message says which entry and
// what to do instead (a reversal, "estorno"). It is no EDatabaseError: the
// windows that turn a database error into their own text must show this
// one as it stands.

#include "platform/errors/errors.h"

class EClosedPeriod : public Exception {
public:
    using Exception::Exception;
};
