#pragma once

#include <QByteArray>
#include <optional>

namespace orvane {

// The n-th name for a copy that must not replace its original: "photo (2).jpg",
// "Trips (2)" for a folder, ".profile (2)" for a name that is all extension.
QByteArray CollisionName(const QByteArray& name, int n, bool isFolder);

// The first of those names (n = 2, 3, ...) that is free in `folder`.
std::optional<QByteArray> FreeCollisionName(const QByteArray& folder, const QByteArray& name,
                                            bool isFolder);

}  // namespace orvane
