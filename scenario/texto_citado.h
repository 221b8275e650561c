#pragma once

#include <string>
#include <string_view>

namespace velindor {

// The text shown for an argument in a message: quoted, with the bytes of
// control characters (C0, DEL, C1), of bidirectional marks, overrides and
// isolates, of characters that show as nothing (zero-width space and
// joiners, byte-order mark, soft hyphen, variation selectors and the rest
// of Unicode's default-ignorable ones) or break the line (U+2028, U+2029),
// of the noncharacters (U+FDD0 to U+FDEF, U+nFFFE and U+nFFFF), and bytes
// that are not valid UTF-8 written as \xNN. Printable UTF-8 text
// is shown as it is.
std::string CitarArgumento(std::string_view texto);

// Whether the text is valid UTF-8 with nothing CitarArgumento would escape.
bool TextoImprimible(std::string_view texto);

}  // namespace velindor
