// Stands in for the client in the launcher tests: records how it was started
// (its own path, its working directory, its arguments) in "client_starts.txt"
// beside itself, one line per start, and ends.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string line = self.string() + '\t' + std::filesystem::current_path().string();
  for (int i = 1; i < argc; ++i) line += '\t' + std::string(argv[i]);
  line += '\n';
  const int fd = open((self.parent_path() / "client_starts.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return 1;
  const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  close(fd);
  return written ? 0 : 1;
}
