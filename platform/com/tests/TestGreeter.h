#pragma once

#include "platform/com/Component.h"

#include <QString>

// The interface of the test component's one class, shared by the component and the test.
class ITestGreeter : public com::IUnknownLike {
public:
    virtual QString greet(const QString &name) = 0;
};

inline constexpr char kTestGreeterClsid[] = "{3F2B6A10-7C4D-4E8A-9B21-5D6E7F801234}";
inline constexpr char kTestGreeterProgId[] = "ComTest.Greeter";
