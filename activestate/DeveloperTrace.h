#pragma once

#include <QString>

// Shows a developer trace box with a short step code while the setting "Who" is "Test".
void DeveloperTrace(const QString &stepCode);
