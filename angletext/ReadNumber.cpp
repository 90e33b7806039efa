#include "angletext/AngleText.h"
