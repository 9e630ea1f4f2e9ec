// The child on Windows: CreateProcessW without a console window, inheriting only its end of
// the pipe and the null device, in a job object that kills it when the game's handle closes,
// so that it ends with the game however the game ends.
#include <windows.h>

#include "platform/core/ChildProcess.h"
#include "platform/core/WideText.h"

namespace {

// Runs one child at a time, with handles kept as integers: 0 for no process or job, -1 for no
// pipe. Starting kills the previous child, builds one quoted command line, creates the child
// suspended and puts it in the job before letting it run. Polling then drains the pipe without
// blocking until the process has ended, and that end or a kill closes the process and pipe
// handles. The job is made once and serves later children too.
HANDLE AsHandle(long long value) {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(value));
}
long long FromHandle(HANDLE handle) {
  return static_cast<long long>(reinterpret_cast<intptr_t>(handle));
}

// One argument quoted as CommandLineToArgvW and the C runtime read it back: backslashes are
// literal except before a quote, where they are doubled, and the quote is escaped.
std::wstring QuotedArgument(const std::wstring& argument) {
  // An empty argument still gets quotes, since without them it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  for (size_t i = 0;; ++i) {
    size_t backslashes = 0;
    while (i < argument.size() && argument[i] == L'\\') {
      ++i;
      ++backslashes;
    }
    if (i == argument.size()) {
      // The closing quote follows, so these backslashes are doubled to stay literal: `a b\`
      // becomes `"a b\\"`.
      quoted.append(backslashes * 2, L'\\');
      break;
    }
    if (argument[i] == L'"') {
      // Doubled for the backslashes themselves, plus one to escape the quote: one backslash before
      // a quote becomes three.
      quoted.append(backslashes * 2 + 1, L'\\');
    } else {
      quoted.append(backslashes, L'\\');
    }
    quoted.push_back(argument[i]);
  }
  quoted.push_back(L'"');
  return quoted;
}

// The first argument is quoted like the others, because CreateProcessW gets no separate program
// name and takes it from the start of this line.
std::wstring CommandLine(const std::vector<std::string>& arguments) {
  std::wstring line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line.push_back(L' ');
    line += QuotedArgument(WideFromUtf8(argument));
  }
  return line;
}

std::string ErrorText(DWORD code) {
  return "Windows error " + std::to_string(code);
}

// Closing the last handle to the job kills the processes in it. Null when no job can be made;
// `Start` then runs the child without one and tries again next time.
HANDLE KillOnCloseJob() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
  return job;
}

// Starts the suspended child with only `inherited` handed down; the handles of the process and
// its thread come back in `info`.
bool CreateChild(std::wstring commandLine, HANDLE output, HANDLE discard, PROCESS_INFORMATION& info,
                 DWORD& failure) {
  HANDLE inherited[2] = {output, discard};
  SIZE_T size = 0;
  // This call only asks for the size: it fails by design and writes the bytes needed into `size`.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<unsigned char> storage(size);
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
  // The list keeps a pointer to `inherited` rather than a copy, so that array has to live until
  // the child is created.
  if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size) ||
      !UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                 sizeof(inherited), nullptr, nullptr)) {
    failure = GetLastError();
    return false;
  }
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof(startup);
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = nullptr;
  startup.StartupInfo.hStdOutput = output;
  startup.StartupInfo.hStdError = discard;
  startup.lpAttributeList = attributes;
  // Inheritance must be TRUE for the handle list to work; the list then narrows it to the two
  // handles. CreateProcessW may write into the command line, hence the function's own copy of the
  // string.
  const BOOL created =
      CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                     CREATE_NO_WINDOW | CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT, nullptr,
                     nullptr, &startup.StartupInfo, &info);
  // The error is read before the clean-up call, which could overwrite it.
  failure = created ? 0 : GetLastError();
  DeleteProcThreadAttributeList(attributes);
  return created != 0;
}

}  // namespace

ChildProcess::~ChildProcess() {
  Kill();
  // Closing the job also ends processes the child started that are still in it.
  if (job != 0) CloseHandle(AsHandle(job));
}

bool ChildProcess::Start(const std::vector<std::string>& arguments, std::string& error) {
  Kill();
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) {
    error = "no pipe: " + ErrorText(GetLastError());
    return false;
  }
  // CreatePipe made both ends inheritable; the parent's end is taken back so that no child holds
  // it.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE discard = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               &inheritable, OPEN_EXISTING, 0, nullptr);
  if (job == 0) job = FromHandle(KillOnCloseJob());
  PROCESS_INFORMATION info{};
  DWORD failure = 0;
  const bool created = discard != INVALID_HANDLE_VALUE &&
                       CreateChild(CommandLine(arguments), writeEnd, discard, info, failure);
  // The child has its own copies by now. With the parent's write end closed, the pipe breaks once
  // the child's side is gone.
  CloseHandle(writeEnd);
  if (discard != INVALID_HANDLE_VALUE) CloseHandle(discard);
  if (!created) {
    CloseHandle(readEnd);
    error = ErrorText(failure);
    return false;
  }
  // Joined while the child is still suspended, so it cannot start a process of its own outside the
  // job first.
  if (job != 0) AssignProcessToJobObject(AsHandle(job), info.hProcess);
  ResumeThread(info.hThread);
  CloseHandle(info.hThread);
  process = FromHandle(info.hProcess);
  pipe = FromHandle(readEnd);
  succeeded = false;
  return true;
}

void ChildProcess::Kill() {
  if (process == 0) return;
  TerminateProcess(AsHandle(process), 1);
  CloseHandle(AsHandle(process));
  process = 0;
  Close();
}

void ChildProcess::Close() {
  if (pipe != -1) CloseHandle(AsHandle(pipe));
  pipe = -1;
}

void ChildProcess::Collect(bool) {}  // a killed child's handle is closed at once

bool ChildProcess::Poll(std::string& output, size_t limit) {
  if (process == 0) return true;
  HANDLE readEnd = AsHandle(pipe);
  char buffer[4096];
  // Checked before the pipe is drained: if the child has ended, all it wrote is already there.
  // Checked afterwards, output written between the last read and the end would be lost.
  const bool ended = WaitForSingleObject(AsHandle(process), 0) == WAIT_OBJECT_0;
  for (;;) {
    DWORD available = 0;
    // ReadFile would block on an empty pipe, so it is called only when bytes are waiting.
    if (!PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) || available == 0) {
      break;
    }
    DWORD got = 0;
    if (!ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) || got == 0) break;
    if (output.size() < limit) output.append(buffer, got);
  }
  if (!ended) return false;
  // Starts at 1 so that a failed query does not count as success.
  DWORD code = 1;
  GetExitCodeProcess(AsHandle(process), &code);
  succeeded = code == 0;
  CloseHandle(AsHandle(process));
  process = 0;
  Close();
  return true;
}

bool ChildProcess::Running() const {
  return process != 0;
}

int ChildProcess::Id() const {
  return process == 0 ? 0 : static_cast<int>(GetProcessId(AsHandle(process)));
}
