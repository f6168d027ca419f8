/*
 * Turns a fault message into a thrown Exception, so the header needs no core/Exception.h.
 */
#include "core/FloatFaults.h"

#include "core/Exception.h"

namespace olv {

void Ext::RaiseFault(const char* message) { throw Exception(message); }

}  // namespace olv
