#pragma once
/// \file
/// A header as a public one might be left: api_docs runs doxygen over it and
/// must fail, naming the function and the member that have no comment.

/// A class with one documented member and one without.
class CProbe {
public:
    int Documented() const; ///< has its comment
    int MemberLeftBare() const;
};

int FunctionLeftBare(int n);
