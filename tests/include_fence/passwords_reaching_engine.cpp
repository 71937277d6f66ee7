// The login passwords link Qt Core and libsodium only: the table engine is
// out of their sight.
#include "passwords/password_hash.h"
#include "platform/table/table.h"
