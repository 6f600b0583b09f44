// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QVector>

#include <hexmap/map.h>

/// What entering the hex at columnRow costs: its terrain's movement cost
/// (1 without a terrain); negative or infinite where it cannot be entered.
double enterCost(const HexMap::Map &map, QPoint columnRow);

/// The cheapest way from one hex to another over enterCost, from and to
/// included; empty when there is none.
QVector<QPoint> cheapestPath(const HexMap::Map &map, QPoint from, QPoint to, double *cost = nullptr);

/// Every hex the scout at from reaches with points movement points, from
/// itself included.
QVector<QPoint> reachableHexes(const HexMap::Map &map, QPoint from, double points);

/// The hex whose cell holds scoutValue; QPoint() when there is none.
QPoint findScout(const HexMap::Map &map);
