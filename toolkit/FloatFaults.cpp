/*
 * Raises an arithmetic fault by throwing its message as an Exception.
 */
#include "toolkit/FloatFaults.h"

#include "toolkit/Exception.h"

namespace olv {

void Ext::RaiseFault(const char* message) { throw Exception(message); }

}  // namespace olv
