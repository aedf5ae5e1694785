// Prints DISKSERIAL of the folder named by its argument, mapped as C:, as a process of its own
// (status 2 when the folder cannot be mapped).
#include <cstdio>

#include "drivelib.h"
#include "vdm.h"

int main(int argc, char** argv) {
    if (argc != 2 || !VdmMapDrive('C', argv[1])) return 2;
    std::printf("%ld\n", static_cast<long>(DISKSERIAL(3)));
}
