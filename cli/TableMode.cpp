#include "cli/TableMode.h"

#include "cli/Progress.h"
#include "cli/TableHeader.h"
#include "cli/TableInput.h"
#include "cli/TableRows.h"
#include "cli/TypeChoice.h"
#include "cli/WriteAll.h"
#include "problem/FaultReport.h"
#include "restypes/ResolutionType.h"

#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_pipeline.h>
#include <tbb/task_arena.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kelmar {

namespace {

void Message(const std::string& text) {
    WriteAll(STDERR_FILENO, text);
}

// Ctrl-C: the blocks written so far stay whole lines, and the run ends
// with ExitInterrupted; the default action would end the program in the
// middle of a write, and of a line. The handler sets the flag, which the
// pipeline's stages read, and writes to a pipe, which a read waiting for
// input also waits on (TTableInput::InterruptFd).
std::atomic<bool> Interrupted = false;
static_assert(std::atomic<bool>::is_always_lock_free);
int InterruptPipe[2] = {-1, -1};

extern "C" void OnInterrupt(int) {
    const int saved = errno;
    Interrupted.store(true, std::memory_order_relaxed);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(InterruptPipe[1], &byte, 1);
    errno = saved;
}

// The handler for the table's run, the one before it back at its end.
class TInterruptHandler {
public:
    TInterruptHandler() {
        Interrupted = false;
        if (::pipe2(InterruptPipe, O_CLOEXEC | O_NONBLOCK) != 0) return; // then no handler
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        installed_ = ::sigaction(SIGINT, &action, &old_) == 0;
    }
    ~TInterruptHandler() {
        if (installed_) ::sigaction(SIGINT, &old_, nullptr);
        for (int& fd : InterruptPipe)
            if (fd >= 0) ::close(std::exchange(fd, -1));
    }
    TInterruptHandler(const TInterruptHandler&) = delete;
    TInterruptHandler& operator=(const TInterruptHandler&) = delete;
    int Fd() const { return installed_ ? InterruptPipe[0] : -1; }

private:
    bool installed_ = false;
    struct sigaction old_ {};
};

// The pipeline's hand-offs are ordered inside libtbb, which is not built
// for ThreadSanitizer; a release-acquire pair at each hand-off states that
// order where the sanitizer sees it (one atomic operation per block).
struct THandOff {
    std::atomic<unsigned> Count{0};
    void Take() const { (void)Count.load(std::memory_order_acquire); }
    void Pass() { Count.fetch_add(1, std::memory_order_release); }
};

// One block of rows on its way through the pipeline.
struct TBlock {
    THandOff HandOff;
    std::string Input;
    std::uint64_t FirstLine = 0;
    std::uint64_t EndOffset = 0; // of the input after the block, for the progress line
    TRowsOutput Output;
};

// Blocks are recycled, so the pipeline allocates only while it warms up.
struct TBlockPool {
    std::mutex Lock;
    std::vector<std::unique_ptr<TBlock>> Free;
};

std::unique_ptr<TBlock> TakeBlock(TBlockPool& pool) {
    std::lock_guard<std::mutex> guard(pool.Lock);
    if (pool.Free.empty()) return std::make_unique<TBlock>();
    std::unique_ptr<TBlock> block = std::move(pool.Free.back());
    pool.Free.pop_back();
    return block;
}

// Empty again, keeping the buffers' storage.
void Clear(TRowsOutput& output) {
    output.Text.clear();
    output.Notes.clear();
    output.Rows = 0;
    output.AllSolved = true;
    output.Counts = {};
}

void GiveBack(TBlockPool& pool, std::unique_ptr<TBlock> block) {
    Clear(block->Output);
    std::lock_guard<std::mutex> guard(pool.Lock);
    pool.Free.push_back(std::move(block));
}

// What the output side has seen so far.
struct TTableRun {
    TTableInput Input;
    TProgress Progress;
    std::uint64_t Rows = 0;
    bool AllSolved = true;
    TRowCounts Counts;
    bool WriteFailed = false;
};

// The next block from the input; false at its end. Runs in input order.
bool NextBlock(TTableInput& input, TBlock& block) {
    if (Interrupted || !ReadBlock(input, block.Input, block.FirstLine) || Interrupted) return false;
    block.EndOffset = input.BytesRead - input.Pending.size();
    return true;
}

// Writes one solved block, in input order; false once the output is lost.
bool WriteBlock(TTableRun& run, const TBlock& block) {
    if (Interrupted) return false; // the blocks still in flight are not written
    if (!block.Output.Notes.empty()) {
        ClearProgress(run.Progress);
        Message(block.Output.Notes);
    }
    if (!WriteAll(STDOUT_FILENO, block.Output.Text)) {
        run.WriteFailed = true;
        return false;
    }
    run.Rows += block.Output.Rows;
    run.AllSolved = run.AllSolved && block.Output.AllSolved;
    run.Counts.Ok += block.Output.Counts.Ok;
    for (std::size_t i = 0; i < RowFailureKinds; ++i)
        run.Counts.Failed[i] += block.Output.Counts.Failed[i];
    ShowProgress(run.Progress, run.Rows, block.EndOffset, false);
    return true;
}

void RunSerial(TTableRun& run, const TCommandLine& line, const TResolutionType& type,
               const TTableHeader& header) {
    TRowWorker worker(line, type);
    TBlock block;
    while (NextBlock(run.Input, block)) {
        Clear(block.Output);
        SolveRows(worker, header, block.Input, block.FirstLine, block.Output);
        if (!WriteBlock(run, block)) return;
    }
}

void RunParallel(TTableRun& run, const TCommandLine& line, const TResolutionType& type,
                 const TTableHeader& header) {
    run.Input.BlockBytes = ParallelBlockBytes;
    tbb::task_arena arena(line.Jobs > 0 ? line.Jobs : tbb::this_task_arena::max_concurrency());
    arena.execute([&] {
        const int threads = arena.max_concurrency();
        tbb::enumerable_thread_specific<TRowWorker> workers(line, type);
        TBlockPool pool;
        std::atomic<bool> stop = false;
        THandOff reading, writing; // between successive calls of each serial filter
        const auto read = [&](tbb::flow_control& control) -> TBlock* {
            reading.Take();
            std::unique_ptr<TBlock> block = TakeBlock(pool);
            const bool more = !stop && NextBlock(run.Input, *block);
            reading.Pass();
            if (!more) {
                GiveBack(pool, std::move(block));
                control.stop();
                return nullptr;
            }
            block->HandOff.Pass();
            return block.release();
        };
        const auto solve = [&](TBlock* block) {
            block->HandOff.Take();
            SolveRows(workers.local(), header, block->Input, block->FirstLine, block->Output);
            block->HandOff.Pass();
            return block;
        };
        const auto write = [&](TBlock* raw) {
            writing.Take();
            raw->HandOff.Take();
            std::unique_ptr<TBlock> block(raw);
            if (!stop && !WriteBlock(run, *block)) stop = true;
            GiveBack(pool, std::move(block));
            writing.Pass();
        };
        tbb::parallel_pipeline(
            static_cast<std::size_t>(PipelineTokensPerThread * threads),
            tbb::make_filter<void, TBlock*>(tbb::filter_mode::serial_in_order, read) &
                tbb::make_filter<TBlock*, TBlock*>(tbb::filter_mode::parallel, solve) &
                tbb::make_filter<TBlock*, void>(tbb::filter_mode::serial_in_order, write));
        // Back on this thread, which then frees the blocks and the workers.
        reading.Take();
        writing.Take();
        const std::lock_guard<std::mutex> lastGiveBack(pool.Lock);
    });
}

int Refuse(const std::string& reason) {
    Message(UsageErrorText(reason, true));
    return ExitUsage;
}

// What could not be read (the type file, the table), and why.
int ReadFault(const std::string& what, const std::exception& fault) {
    Message("kelmar-solve : " + what + " : " + FaultReportText(fault) + "\n");
    return ExitIo;
}

int Interrupt(std::uint64_t rows) {
    Message("kelmar-solve : interrompu après " + std::to_string(rows) +
            (rows == 1 ? " ligne écrite\n" : " lignes écrites\n"));
    return ExitInterrupted;
}

int WriteFault() {
    Message("kelmar-solve : erreur d'écriture sur la sortie standard\n");
    return ExitIo;
}

} // namespace

int RunTableCommand(const TCommandLine& line) {
    std::optional<TResolutionType> type;
    try {
        type = ChosenType(line);
        if (!type) return Refuse(TypeNotFoundText(line));
    } catch (const std::exception& fault) {
        const int status = ReadFault(TypeFile(line).string(), fault);
        std::ostringstream note;
        NoteConfigSearch(line, fault, note);
        Message(note.str());
        return status;
    }

    const bool fromStdin = !line.InputFile || *line.InputFile == "-";
    TTableRun run;
    run.Input.Csv = line.Csv;
    const TInterruptHandler onInterrupt;
    run.Input.InterruptFd = onInterrupt.Fd();
    if (!fromStdin) {
        run.Input.Fd = ::open(line.InputFile->c_str(), O_RDONLY | O_CLOEXEC);
        if (run.Input.Fd < 0) return ReadFault(*line.InputFile, IoFault(errno));
    }
    // A directory opens, and fails only at its first read, with a number.
    if (struct stat st{}; ::fstat(run.Input.Fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        Message("kelmar-solve : " +
                (fromStdin ? std::string("l'entrée standard") : Quoted(*line.InputFile)) +
                " est un répertoire ; le tableau doit être un fichier\n");
        return ExitIo;
    }
    const auto readFault = [&] {
        return ReadFault(fromStdin ? std::string("entrée standard") : *line.InputFile,
                         IoFault(run.Input.Error));
    };

    TTableHeader header;
    try {
        // The header too: a line of a gigabyte without a line feed is read
        // whole, and memory may run out on it as on a row.
        std::string headerLine;
        if (!ReadHeaderLine(run.Input, headerLine)) {
            if (Interrupted) return Interrupt(run.Rows);
            if (run.Input.CrLineEnds)
                return Refuse("les lignes finissent par un CR seul (ancien format Mac) ; "
                              "convertissez les fins de ligne en LF ou CR LF");
            if (run.Input.Error != 0) return readFault();
            return Refuse("tableau vide : l'en-tête manque");
        }
        std::string error;
        if (!ReadTableHeader(headerLine, *type, line.Both, header, error, line.Csv))
            return Refuse(error);
        Message(header.Warnings);
        if (!WriteAll(STDOUT_FILENO, header.Output)) return WriteFault();

        run.Progress = StartProgress(run.Input.Fd);
        if (line.Jobs == 1)
            RunSerial(run, line, *type, header);
        else
            RunParallel(run, line, *type, header);
    } catch (const std::exception& fault) {
        // Outside any row (a row's faults are its status): memory exhausted.
        ClearProgress(run.Progress);
        Message("kelmar-solve : " + FaultReportText(fault) + "\n");
        return ExitFault;
    }
    if (!run.WriteFailed) ShowProgress(run.Progress, run.Rows, run.Input.BytesRead, true);
    ClearProgress(run.Progress);

    if (run.WriteFailed) return WriteFault();
    if (!run.AllSolved) Message(SummaryText(run.Rows, run.Counts));
    if (Interrupted) return Interrupt(run.Rows);
    if (run.Input.Error != 0) return readFault();
    return run.AllSolved ? ExitSolved : ExitErrorBox;
}

} // namespace kelmar
