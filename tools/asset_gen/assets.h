#pragma once
#include <QString>

// Each writes its files under the output folder.
void WritePictures(const QString& outDir);
void WriteSounds(const QString& outDir);
