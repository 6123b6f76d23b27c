#pragma once

#include <string>
#include <string_view>

namespace ts4 {

/// Registers a Qt SQL connection named `connectionName` for the database a
/// URL names, and opens it:
///   sqlite:PATH                                   an SQLite file that exists,
///                                                 opened read-only;
///   postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME a PostgreSQL database
///                                                 (port 5432 by default).
/// Raises EWDBInfoError for any other text, and with the driver's message
/// when the database cannot be opened; the connection is then removed again.
void AddDatabaseFromUrl(std::string_view url, const std::string& connectionName);

/// Removes the connection (a no-op for a name that is not registered).
void RemoveDatabase(const std::string& connectionName);

}  // namespace ts4
