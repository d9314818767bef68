#pragma once
// Player names as the two player files and the configuration record carry
// them: fixed character fields, compared without regard to the case of A-Z.
#include "platform/text_fields.h"
