// Titles of designs and what the name strings of the store mean.
#pragma once

#include <string>

namespace vortalis {

struct App;

// The text up to its first ".", lower-cased, with its first character upper-cased when it has
// more than one: ROSE.VTL gives Rose, A.VTL gives a.
std::string ProperFileTitle(const std::string& text);

// A path's own name, what follows its last "/", and its folder with that "/" (empty for a bare
// name): split as bytes, since a name need not be UTF-8.
std::string OwnName(const std::string& path);
std::string FolderPart(const std::string& path);

// Makes a title the design's title and the Load dialog's offer. An offer that already names a
// file of that title keeps its folder and letter case.
void RememberTitle(App& app, const std::string& title);

// The one file in path's folder whose name equals path's own name in any letter case, with its
// folder as path gives it; empty when there is none or more than one, since then the user's
// file cannot be told.
std::string OnlyFileMatchingIgnoringCase(const std::string& path);

// The path whole, from the root: a relative one is taken in the current folder now, so that it
// keeps leading there after that folder is gone or made again, and from another folder later.
// "(untitled)" and the empty name stay as they are.
std::string WholePath(const std::string& path);

}  // namespace vortalis
