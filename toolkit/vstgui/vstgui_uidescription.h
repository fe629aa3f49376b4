#pragma once
#include "uidescription/icontroller.h"
#include "uidescription/uiattributes.h"
#include "uidescription/uidescription.h"
