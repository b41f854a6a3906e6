/*
 * Translates roles to words and back through one table, and ranks them by their enum values.
 */
#include "gateway/access/role.h"

#include <array>
#include <utility>

namespace tarvo::gateway {

namespace {

constexpr std::array<std::pair<Role, const char*>, 3> kRoleWords{{
    {Role::Viewer, "viewer"},
    {Role::Operator, "operator"},
    {Role::Engineer, "engineer"},
}};

} // namespace

QString roleName(Role role) {
    for (const auto& [known, word] : kRoleWords) {
        if (known == role) return QString::fromLatin1(word);
    }
    return {};
}

std::optional<Role> parseRole(QStringView word) {
    for (const auto& [role, name] : kRoleWords) {
        if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return role;
    }
    return std::nullopt;
}

// Rests on the enumerators standing in order of rising rights: Operator (1) covers Viewer (0) but
// not Engineer (2). A new role has to be placed by its rank.
bool roleAllows(Role held, Role needed) { return static_cast<int>(held) >= static_cast<int>(needed); }

} // namespace tarvo::gateway
