/*
 * Scratch-file helpers for the tests: TempDir makes a uniquely named folder under the system
 * temporary directory and removes it with its contents when destroyed, and it builds paths, writes
 * files and lists names inside it. readFile reads any file back whole. kFruitDocument and
 * startDocument hold expected pages with CRLF line ends for byte-for-byte comparison.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// A scratch folder that is removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tabvane-test-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the folder, so pattern must be a writable
        // buffer; on failure the constructor throws.
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        root = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        // The error_code form does not throw, since an exception escaping a destructor would end
        // the program.
        std::filesystem::remove_all(root, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(const std::string& name) const { return (root / name).string(); }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string file = path(name);
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before its path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // Test tables write "@" for the folder, whose name is known only now.
    std::string expand(std::string text) const
    {
        const std::string name = root.string();
        // The search resumes after the inserted name, so an '@' inside the folder name is not
        // replaced again; with root /tmp/x, "@/a @/b" becomes "/tmp/x/a /tmp/x/b".
        for (auto at = text.find('@'); at != std::string::npos; at = text.find('@', at + name.size()))
            text.replace(at, 1, name);
        return text;
    }

    std::vector<std::string> expand(const std::vector<std::string>& texts) const
    {
        std::vector<std::string> expanded;
        for (const std::string& text : texts)
            expanded.push_back(expand(text));
        return expanded;
    }

    // Names of everything in the folder, sorted.
    std::string listing() const { return listingOf(root); }

    static std::string listingOf(const std::filesystem::path& folder)
    {
        // directory_iterator gives no order, so a set sorts the names; two files b and a give "a b
        // ", and an empty folder gives "".
        std::set<std::string> sorted;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            sorted.insert(entry.path().filename().string());
        std::string names;
        for (const std::string& name : sorted)
            names += name + " ";
        return names;
    }

    std::filesystem::path root;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 19-line document of the fruit example (bold first column, right and
// italic second, FFFFCC background, centred, with border).
inline const std::string kFruitDocument =
    "<HTML>\r\n"
    "<HEAD>\r\n"
    "<TITLE>C:\\fruit.skv</TITLE>\r\n"
    "</HEAD>\r\n"
    "<BODY BGCOLOR=\"FFFFCC\">\r\n"
    "<CENTER>\r\n"
    " <TABLE BORDER=1>\r\n"
    "  <TR>\r\n"
    "    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\"><B>Name</B></FONT></TD>\r\n"
    "    <TD ALIGN=\"RIGHT\"><FONT SIZE=\"+0\" FACE=\"Arial\"><I>Price</I></FONT></TD>\r\n"
    "  </TR><!- TABVANE0 -->\r\n"
    "  <TR>\r\n"
    "    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+0\" FACE=\"Arial\"><B>Pear</B></FONT></TD>\r\n"
    "    <TD ALIGN=\"RIGHT\"><FONT SIZE=\"+0\" FACE=\"Arial\"><I>2,10</I></FONT></TD>\r\n"
    "    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+4\" FACE=\"\">new</FONT></TD>\r\n"
    "  </TR><!- TABVANE0 -->\r\n"
    " </TABLE>\r\n"
    "</BODY>\r\n"
    "</HTML>\r\n";

// The document that an untouched start state gives: one empty row.
inline std::string startDocument(const std::string& title)
{
    return "<HTML>\r\n<HEAD>\r\n<TITLE>" + title +
           "</TITLE>\r\n</HEAD>\r\n<BODY BGCOLOR=\"FFFFFF\">\r\n<CENTER>\r\n <TABLE BORDER=0>\r\n  <TR>\r\n"
           "    <TD ALIGN=\"LEFT\"><FONT SIZE=\"+4\" FACE=\"\"></FONT></TD>\r\n"
           "  </TR><!- TABVANE0 -->\r\n </TABLE>\r\n</BODY>\r\n</HTML>\r\n";
}
