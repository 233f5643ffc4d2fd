#include "platform/picturewidget.h"
