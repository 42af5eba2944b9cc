#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace KorvTest {

// Makes a folder refuse new data for as long as the object lives, in a way that holds for root
// too:
// - ReadOnly: the folder loses its write permission; the files in it stay writable. Root ignores
//   permissions, so under root the process also acts as the "nobody" user (effective user only,
//   given back afterwards), who owns the files but not the folder.
// - DiskFull: the process may not make any file grow (RLIMIT_FSIZE 0, SIGXFSZ ignored), which is
//   what a full disk looks like to a program: files open and read, writes fail.
// The folders in `readable` (and the folder's parents) are opened to other users, so that
// "nobody" can read what the test prepared there. Check failure(): when the folder still takes
// writes, the test must be skipped.
class UnwritableFolder {
public:
    enum class Why { ReadOnly, DiskFull };

    UnwritableFolder(std::filesystem::path folder, Why why, std::vector<std::filesystem::path> readable = {})
        : _folder(std::move(folder)) {
        if (why == Why::ReadOnly) {
            MakeReadOnly(readable);
        } else {
            MakeFull();
        }
        if (_failure.empty()) ProbeThatWritesFail();
    }

    ~UnwritableFolder() {
        if (_actsAsNobody) seteuid(0);
        if (_limitSet) setrlimit(RLIMIT_FSIZE, &_oldLimit);
        if (_signalSet) signal(SIGXFSZ, _oldSignal);
        for (auto it = _oldModes.rbegin(); it != _oldModes.rend(); ++it) chmod(it->first.c_str(), it->second);
        for (const auto& [file, owner] : _oldOwners) lchown(file.c_str(), owner.first, owner.second);
    }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Empty when the folder really refuses writes; otherwise why it could not be made to.
    const std::string& failure() const { return _failure; }

private:
    static constexpr uid_t kNobody = 65534;

    void MakeReadOnly(const std::vector<std::filesystem::path>& readable) {
        const bool root = geteuid() == 0;
        if (root) {
            for (const auto& entry : std::filesystem::directory_iterator(_folder)) GiveToNobody(entry.path());
            OpenToOthers(_folder);
            for (const auto& folder : readable) OpenToOthers(folder);
        }
        ChangeMode(_folder, ModeOf(_folder) & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH));
        if (root) {
            if (seteuid(kNobody) != 0) {
                _failure = std::string("cannot act as the nobody user: ") + std::strerror(errno);
                return;
            }
            _actsAsNobody = true;
        }
    }

    void MakeFull() {
        _oldSignal = signal(SIGXFSZ, SIG_IGN);
        _signalSet = true;
        getrlimit(RLIMIT_FSIZE, &_oldLimit);
        rlimit none = _oldLimit;
        none.rlim_cur = 0;
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) {
            _failure = std::string("cannot limit the file size: ") + std::strerror(errno);
            return;
        }
        _limitSet = true;
    }

    // A new file in the folder must not take a byte.
    void ProbeThatWritesFail() {
        const std::filesystem::path probe = _folder / ".write-probe";
        const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return;
        const bool wrote = write(fd, "x", 1) == 1;
        close(fd);
        unlink(probe.c_str());
        if (wrote) _failure = "the folder still takes writes";
    }

    // The folder and every folder above it let other users through; the folder is readable.
    // (Group bits too: "nobody" keeps root's group as its own.)
    void OpenToOthers(const std::filesystem::path& folder) {
        ChangeMode(folder, ModeOf(folder) | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH);
        for (std::filesystem::path up = folder.parent_path(); !up.empty() && up != up.root_path();
             up = up.parent_path()) {
            ChangeMode(up, ModeOf(up) | S_IXGRP | S_IXOTH);
        }
    }

    void GiveToNobody(const std::filesystem::path& file) {
        struct stat info {};
        if (lstat(file.c_str(), &info) != 0) return;
        _oldOwners.emplace_back(file, std::make_pair(info.st_uid, info.st_gid));
        lchown(file.c_str(), kNobody, info.st_gid);
    }

    static mode_t ModeOf(const std::filesystem::path& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }

    void ChangeMode(const std::filesystem::path& path, mode_t mode) {
        const mode_t old = ModeOf(path);
        if (old == mode) return;
        _oldModes.emplace_back(path, old);
        chmod(path.c_str(), mode);
    }

    std::filesystem::path _folder;
    std::string _failure;
    bool _actsAsNobody = false;
    bool _limitSet = false;
    bool _signalSet = false;
    rlimit _oldLimit{};
    sighandler_t _oldSignal = SIG_DFL;
    std::vector<std::pair<std::filesystem::path, mode_t>> _oldModes;
    std::vector<std::pair<std::filesystem::path, std::pair<uid_t, gid_t>>> _oldOwners;
};

}  // namespace KorvTest
