#pragma once
// The one error the Paradox reader raises: a file that cannot be read as one
// of the old installation's tables. The message is Portuguese, names the file
// and, where there is one, the field, and is shown to the user as it stands.
// It is one of the program's own errors, so whatever shows those shows it.

#include "platform/errors/errors.h"

class ParadoxError : public Exception {
public:
    using Exception::Exception;
};
