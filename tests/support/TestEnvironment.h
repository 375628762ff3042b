#pragma once

#include "tests/support/ScriptedAnswerer.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

namespace pelmartest {

/**
 * A fresh world for one test: its own temporary program folder, user settings folder and machine
 * settings folder (read-only, as an ordinary user sees it), a strict scripted answerer for every
 * prompt, and every registered singleton reset before and after.
 *
 *   TestEnvironment env;
 *   env.answers().expect("Printer not found - please connect the printer", ui::vbOK);
 */
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    QString root() const { return m_root.path(); }
    // The program folder "<root>/Pelmar"; files::Application::path() returns it.
    QString programFolder() const { return root() + QStringLiteral("/Pelmar"); }
    QString userFolder() const { return root() + QStringLiteral("/user"); }
    QString machineFolder() const { return root() + QStringLiteral("/machine"); }

    // Lets the test write the machine-wide settings, as an installation would.
    void setMachineWritable(bool writable);

    ScriptedAnswerer &answers() { return m_answers; }

    // Registers a reset that every environment runs when it starts and ends; a layer with a
    // singleton registers one from a static initialiser of its test support.
    static void addReset(std::function<void()> reset);

private:
    static void runResets();

    QTemporaryDir m_root;
    ScriptedAnswerer m_answers;
};

/** A GoogleTest fixture with its own TestEnvironment. */
class PelmarTest : public ::testing::Test {
protected:
    TestEnvironment env;
};

} // namespace pelmartest
