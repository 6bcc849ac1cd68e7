#pragma once

#include <QString>

namespace zelvo {

// The one e-mail syntax check of the application: a local part of dot-separated atoms (letters,
// digits and the printable signs an address may carry), "@", then a domain of at least two
// dot-separated labels of letters, digits and inner hyphens whose last label has two or more
// letters. Letters of any script count. No surrounding spaces are allowed.
bool isEmail(const QString& text);

} // namespace zelvo
