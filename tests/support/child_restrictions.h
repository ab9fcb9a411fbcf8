#pragma once
// Restrictions a test puts on a forked child, which the programs the child starts inherit: system
// calls refused as a file system or kernel without them refuses them, and permission bits that
// hold for root too. Only system calls are made, so a child of a program with threads may call
// them between fork and exec.
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace vantrel::testing {

// A system call (SYS_...) and the error it answers.
struct RefusedCall {
    long number;
    int error;
};

#if defined(__x86_64__)
inline constexpr uint32_t kSystemCallArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr uint32_t kSystemCallArchitecture = AUDIT_ARCH_AARCH64;
#else
#error "the system call numbers of this architecture are not known to the seccomp filter"
#endif

// Makes the calls fail with their errors in the calling process and every program it starts,
// through a seccomp filter; calls of another architecture pass. False when the kernel refuses.
inline bool RefuseSystemCalls(std::span<const RefusedCall> calls) {
    constexpr size_t kMaxCalls = 16;
    if (calls.size() > kMaxCalls) return false;
    std::array<sock_filter, 4 + 2 * kMaxCalls + 1> program{};
    size_t length = 0;
    const auto add = [&](sock_filter instruction) { program[length++] = instruction; };
    add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kSystemCallArchitecture, 1, 0));
    add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    add(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    for (const RefusedCall& call : calls) {
        add(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(call.number), 0, 1));
        add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<uint32_t>(call.error) & SECCOMP_RET_DATA)));
    }
    add(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(length), program.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// The calls of a file system with neither a rename that refuses to replace nor hard links (some
// FUSE and SMB file systems, shared folders of virtual machines), and more calls refused besides.
inline bool RefuseNoReplaceCallsAnd(std::initializer_list<RefusedCall> more) {
    std::array<RefusedCall, 16> calls{};
    size_t count = 0;
    for (const RefusedCall call : {RefusedCall{SYS_renameat2, EINVAL}, RefusedCall{SYS_linkat, EPERM},
#ifdef SYS_link
                                   RefusedCall{SYS_link, EPERM}
#endif
         }) {
        calls[count++] = call;
    }
    for (const RefusedCall& call : more) {
        if (count == calls.size()) return false;
        calls[count++] = call;
    }
    return RefuseSystemCalls(std::span<const RefusedCall>(calls.data(), count));
}

inline bool RefuseNoReplaceCalls() { return RefuseNoReplaceCallsAnd({}); }

// Makes the permission bits hold for root too in the programs the calling process starts, by
// dropping the capabilities that override them from its bounding set. Another user, who may not
// drop them, is held by the bits anyway: the answer is always true.
inline bool HoldRootToPermissionBits() {
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    return true;
}

}  // namespace vantrel::testing
