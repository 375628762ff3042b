#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class QEvent;

/**
 * Holds the user's input back while a long piece of work lets pending window events run: keys,
 * mouse clicks, wheel turns and window closes that arrive meanwhile are kept and delivered, in
 * order, once the hold ends, so the work sees the windows as they were when it began.
 *
 *     UserInputHold hold;                  // until the end of the scope
 *     QCoreApplication::processEvents();   // timers and painting run, input waits
 */
class UserInputHold : public QObject {
public:
    UserInputHold();
    ~UserInputHold() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};
