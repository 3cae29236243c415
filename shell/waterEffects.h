// Marks water effect objects; it carries nothing and does nothing.
#pragma once

#include "platform/core/behaviour.h"

class waterEffects : public plat::Behaviour {};
