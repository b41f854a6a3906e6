#pragma once
#include <QString>
#include <optional>

namespace tarvo::gateway {

// What a gateway user may do: a viewer reads, an operator also chooses
// presets, an engineer also changes parameters and releases a unit to a local
// user. Each role allows everything of the roles before it.
enum class Role { Viewer, Operator, Engineer };

// The role's word in the users file and in answers ("viewer", "operator", "engineer").
QString roleName(Role role);

// The role for its word (case-insensitive); nullopt for any other text.
std::optional<Role> parseRole(QStringView word);

// Whether a user with `held` may do what needs `needed`.
bool roleAllows(Role held, Role needed);

} // namespace tarvo::gateway
