#pragma once
// Sculpted figures kept on disk, so a figure is meshed once per machine rather
// than once per run: a small binary file holding the pieces, their weights and
// the description of the model they came from (a file whose description
// differs, or that is short, damaged or of another format, is not used).

#include <string>

#include "engine/sculpt/Sculpt.h"

namespace engine {

// Writes `figure` (made from the model described by `description`) to `path`
// through a temporary file, so a reader never sees half a file. False with a
// message on failure.
bool SaveFigure(const std::string& path, const std::string& description, const SculptedFigure& figure,
                std::string& error);
// Reads a figure written by SaveFigure for the same description; false (and
// `out` untouched) when the file is missing, damaged or for another model.
bool LoadFigure(const std::string& path, const std::string& description, SculptedFigure& out);
// A file name for a description: "figure-" and 16 hex digits of its hash.
std::string FigureFileName(const std::string& description);

}  // namespace engine
