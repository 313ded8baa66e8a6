// From a .art source to the released .ANS and back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "art_source.h"

// The .ANS of a document: a reset, colour codes only where the colours change, each row to its
// last cell that is not a space on black, CR LF between rows but not after a row written to
// column 80 (the cursor has wrapped), a reset, Ctrl-Z and a SAUCE record.
std::vector<uint8_t> art_encode(const art_document& doc);

// A document of an existing .ANS as a DOS console shows it, with the fields of its SAUCE record
// (the rows it gives, if more than the art reaches). name is put at the head of every fault.
art_document art_import(const std::vector<uint8_t>& ans, const std::string& name);
