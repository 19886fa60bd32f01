// The base of every object, effect and sound constructor stored in a slide: a described
// document class from which the slide builds its runtime objects.
#pragma once

#include "document/DescribedItem.h"

class DS_ABObj_Constructor : public DescribedItem {};
