#pragma once

#include <QString>

#include <string_view>

// Writes `bytes` to `path` as the converter writes its page (io::AtomicFile):
// through a temporary file in the same folder that then replaces it, so that
// on any failure the old file stays as it was. Throws CreateError ("Cannot
// create file %s") or WriteError ("Stream write error").
void saveBytes(const QString& path, std::string_view bytes);
