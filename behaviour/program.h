#pragma once
#include "behaviour/view.h"
