#pragma once
#include "gateway/access/role.h"

#include <QString>

namespace tarvo::gateway {

// Who made a request: the user name and the role the request acts with.
struct Identity {
    QString user;
    Role role = Role::Viewer;

    friend bool operator==(const Identity&, const Identity&) = default;
};

} // namespace tarvo::gateway
