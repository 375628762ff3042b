// Builds the report templates of the program folder from their descriptions:
//   BuildTemplates <output folder> <office profile folder> <description.txt>...
#include "delivery/TemplateBuilder.h"

#include "platform/basic/RuntimeError.h"
#include "platform/workbook/Office.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: BuildTemplates <output folder> <profile folder> <description>...\n");
        return 2;
    }
    try {
        workbook::Office office(args[2]);
        TemplateBuilder builder(office);
        for (const QString &file : builder.build(args.mid(3), args[1]))
            std::printf("%s\n", qPrintable(file));
    } catch (const vb::RuntimeError &e) {
        std::fprintf(stderr, "BuildTemplates: %d %s\n", e.number(), qPrintable(e.description()));
        return 1;
    }
    return 0;
}
