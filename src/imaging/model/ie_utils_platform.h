#pragma once
#include <cstdint>
#include <string>

namespace vantrel {

// Platform queries and folders of the imaging library.

bool IEDirectoryExists(const std::string& path);
// Creates the folder and its missing parents. Raises Error "Cannot Create Directory" for an
// empty path; failures of the creation itself are not reported.
void IECreateDirectories(const std::string& path);
// The program runs in a remote session (over ssh here).
bool IEIsRemoteSession();
bool IECPUHasMMX();
// Reserves size bytes of read-write memory straight from the system (zeroed); nullptr when
// refused. IEVirtualFree releases such a block and clears the pointer.
void* IEVirtualAlloc(int64_t size);
void IEVirtualFree(void*& block);

}  // namespace vantrel
