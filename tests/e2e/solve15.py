#!/usr/bin/env python3
"""Finds the clicks that solve a board: not the fewest, but found within seconds.

Reads the sixteen pieces row by row from the arguments (16 is the hole) and prints the cell
index (1..16, row by row) of each tile to click in turn.
"""
import heapq
import sys


def solve(board):
    goal = tuple(range(1, 17))
    target = {piece: ((piece - 1) % 4, (piece - 1) // 4) for piece in goal}

    def distance(state):
        total = 0
        for cell, piece in enumerate(state):
            if piece != 16:
                column, row = target[piece]
                total += abs(cell % 4 - column) + abs(cell // 4 - row)
        return total

    # Weighted search: the distance counts for more than the path, which trades the shortest
    # solution for a quick one.
    weight = 3
    start = tuple(board)
    frontier = [(weight * distance(start), 0, start, start.index(16))]
    came_from = {start: None}
    while frontier:
        _, steps, state, hole = heapq.heappop(frontier)
        if state == goal:
            clicks = []
            while came_from[state] is not None:
                state, cell = came_from[state]
                clicks.append(cell + 1)
            return clicks[::-1]
        column, row = hole % 4, hole // 4
        for dc, dr in ((0, -1), (1, 0), (0, 1), (-1, 0)):
            c, r = column + dc, row + dr
            if not (0 <= c < 4 and 0 <= r < 4):
                continue
            cell = r * 4 + c
            after = list(state)
            after[hole], after[cell] = after[cell], 16
            after = tuple(after)
            if after not in came_from:
                came_from[after] = (state, cell)
                heapq.heappush(frontier, (steps + 1 + weight * distance(after), steps + 1, after, cell))
    sys.exit("the board cannot be solved")


def main():
    board = [int(piece) for piece in sys.argv[1:]]
    if sorted(board) != list(range(1, 17)):
        sys.exit("usage: solve15.py PIECE... (sixteen pieces 1..16 row by row, 16 the hole)")
    print(" ".join(str(cell) for cell in solve(board)))


if __name__ == "__main__":
    main()
