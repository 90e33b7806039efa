// Resolution types, all a front end needs in one include: the record
// (TypeRecord.h), the reader of the configuration file "Kelmar.cnf"
// (TypeFile.h, where the file format is described) and its fault (IoFault.h).
//
// Where the rest lives: the reading rules on any byte stream are in
// TypeParagraphs.h, the same rules on bytes in memory in TypeFileText.h, line
// ends in LineReader.h, the encoding choice in TextDecoding.h.
#pragma once

#include "restypes/IoFault.h"
#include "restypes/TypeFile.h"
#include "restypes/TypeRecord.h"
