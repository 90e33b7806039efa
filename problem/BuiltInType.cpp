/*
 * Fills in a type without reading anything; labels follow element order, sides 0 to 2, then
 * angles.
 */
#include "problem/Problem.h"

namespace kelmar {

TResolutionType BuiltInType() {
    TResolutionType t;
    t.Title = "Triangle sphérique";
    t.Labels = {"a", "b", "c", "A", "B", "C"};
    t.InfoText = "Les minuscules sont les côtés du triangle sphérique\r\n\r\n"
                 "Les majuscules correspondantes sont les angles opposés\r\n";
    return t;
}

} // namespace kelmar
