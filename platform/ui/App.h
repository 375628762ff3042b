#pragma once

#include <QString>

namespace ui {

/** The application object: the title that boxes without a title of their own show. */
class App {
public:
    // "Pelmar" unless set.
    static QString Title();
    static void setTitle(const QString &title);
};

} // namespace ui
