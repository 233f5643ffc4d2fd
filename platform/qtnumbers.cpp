#include "platform/qtnumbers.h"
