#include "win16.h"

extern "C" void INT2F(VdmRegisters*) {}
