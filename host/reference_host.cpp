#include "reference_host.h"
