// An outside host: publishes an (empty) service table and resets the machine through the
// installed headers and libvdm.
#include <vdm.h>

int main() {
    static const VbHostServices services = {};
    VbSetHostServices(&services);
    VdmReset();
    return VbGetHostServices() == &services ? 0 : 1;
}
