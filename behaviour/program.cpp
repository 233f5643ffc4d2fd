#include "behaviour/program.h"
