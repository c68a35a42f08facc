// POSIX shared memory objects as the mapping and its writer's token use them: the
// system's name for one of our names, and whether that name still leads to an object
// held open. Nothing here throws.
#pragma once

#include <string>

namespace telvane {

// "/" + `name`, or empty when the system cannot hold the name (empty, 200 characters
// or more, or with a '/').
std::string ShmObjectName(const std::string& name);

// True while `objectName` still names the object open on `fd`. Opens the name for a
// moment: a lock held through `fd` belongs to its open file description and stays.
bool NameLeadsTo(const std::string& objectName, int fd);

// Removes `objectName` when it still names the object open on `fd`.
void UnlinkIfStill(const std::string& objectName, int fd);

// A millisecond: another opener holds its locks only for a few system calls.
void PauseBriefly();

}  // namespace telvane
